#pragma once
#include <climits>
#include <cstdint>

#include "engine/Component.h"

namespace trilane {

// A perspective camera at its object's transform, looking along its forward (+z).
// Cameras draw in ascending `depth`; the first one that clears fills the screen with the
// scene's background colour (RenderSettings::backgroundColor). `canvasOrder` places a camera among the UI canvases: it draws after
// every canvas whose sorting order is below it (the default draws the world under all
// UI), so a camera can put a few objects above a dark overlay.
class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool clearBackground = true;   // false: draw over what is there (an overlay camera)
  uint32_t cullingMask = ~0u;    // bit n set: objects on layer n are drawn
  float depth = 0;
  int canvasOrder = INT_MIN;

  [[nodiscard]] bool DrawsLayer(int layer) const {
    return layer >= 0 && layer < 32 && (cullingMask >> layer & 1u) != 0;
  }
};

}  // namespace trilane
