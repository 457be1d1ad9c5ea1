#pragma once
#include <optional>

#include "engine/Quaternion.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace trilane {

class Camera;

// A pixel rectangle of the output (x, y from the top left).
struct Viewport {
  float x = 0;
  float y = 0;
  float width = 1;
  float height = 1;
};

// A perspective camera fixed for one frame: world points to its view space (x right,
// y up, z along the view) and view points to output pixels. The viewport is what the
// camera frames with its field of view (its centre is the view's centre); the drawn area
// is the part of the output it fills, the viewport unless told otherwise: a taller or
// wider screen shows more of the world around the same frame.
class CameraView {
 public:
  CameraView(Vector3 position, Quaternion rotation, float verticalFovDegrees, float nearClip, float farClip,
             Viewport viewport);
  [[nodiscard]] static CameraView Of(const Camera& camera, Viewport viewport);
  [[nodiscard]] static CameraView Of(const Camera& camera, Viewport viewport, Viewport drawnArea);

  // Inline: every vertex of a frame goes through it.
  [[nodiscard]] Vector3 ToView(Vector3 world) const { return inverseRotation_ * (world - position_); }
  [[nodiscard]] Vector3 ViewDirection(Vector3 worldDirection) const;
  // Pixels of a view point in front of the near plane; the caller clips first.
  [[nodiscard]] Vector2 ToScreen(Vector3 view) const;
  // Pixels of a world point, or nothing when it is behind the near plane.
  [[nodiscard]] std::optional<Vector2> Project(Vector3 world) const;
  // How many pixels one world unit measures at view depth z.
  [[nodiscard]] float PixelsPerUnit(float z) const { return focal_ / z; }

  [[nodiscard]] Vector3 position() const { return position_; }
  [[nodiscard]] float nearClip() const { return near_; }
  [[nodiscard]] float farClip() const { return far_; }
  [[nodiscard]] const Viewport& viewport() const { return viewport_; }
  [[nodiscard]] const Viewport& drawnArea() const { return drawnArea_; }

 private:
  Vector3 position_;
  Quaternion inverseRotation_;
  float near_;
  float far_;
  float focal_;  // pixels from the eye to the image plane
  Viewport viewport_;
  Viewport drawnArea_;
};

}  // namespace trilane
