/*
 * Turns a camera's pose and lens into pixel positions. The constructor works out the inverse
 * rotation and the focal length once; a world point then goes through ToView and ToScreen, which
 * divides by depth. Project chains the two and tests the near plane in between.
 */
#include "render/CameraView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Transform.h"
#include "engine/render/Camera.h"

namespace trilane {

// far_ is computed from near_, so near_ must stay declared first.
CameraView::CameraView(Vector3 position, Quaternion rotation, float verticalFovDegrees, float nearClip,
                       float farClip, Viewport viewport)
    : position_(position),
      inverseRotation_(rotation.normalized().Inverse()),
      near_(std::max(nearClip, 0.01f)),
      far_(std::max(farClip, near_ + 0.01f)),
      viewport_(viewport),
      drawnArea_(viewport) {
  // At 90 degrees the half angle's tangent is 1, so a 720 pixel high viewport gives a focal length
  // of 360.
  const float fov = std::clamp(verticalFovDegrees, 1.0f, 170.0f) * std::numbers::pi_v<float> / 180.0f;
  focal_ = viewport.height * 0.5f / std::tan(fov * 0.5f);
}

CameraView CameraView::Of(const Camera& camera, Viewport viewport) {
  const Transform& t = camera.transform();
  return {t.position(), t.rotation(), camera.fieldOfView, camera.nearClipPlane, camera.farClipPlane, viewport};
}

CameraView CameraView::Of(const Camera& camera, Viewport viewport, Viewport drawnArea) {
  CameraView view = Of(camera, viewport);
  view.drawnArea_ = drawnArea;
  return view;
}

Vector3 CameraView::ViewDirection(Vector3 worldDirection) const { return inverseRotation_ * worldDirection; }

Vector2 CameraView::ToScreen(Vector3 view) const {
  // View y points up but pixel rows count downwards, hence the minus below.
  return {viewport_.x + viewport_.width * 0.5f + view.x / view.z * focal_,
          viewport_.y + viewport_.height * 0.5f - view.y / view.z * focal_};
}

std::optional<Vector2> CameraView::Project(Vector3 world) const {
  const Vector3 view = ToView(world);
  if (view.z < near_) return std::nullopt;
  return ToScreen(view);
}

}  // namespace trilane
