#pragma once
#include "engine/Color.h"

namespace trilane {

// Scene-wide look that the renderer reads: fog and the camera's clear colour.
struct RenderSettings {
  bool fog = false;
  Color fogColor = Color(0.5f, 0.5f, 0.5f, 1);
  float fogDensity = 0.01f;
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  Color backgroundColor = Color(0.19f, 0.3f, 0.47f, 1);  // camera clear colour
  Color ambientLight = Color(0.4f, 0.4f, 0.4f, 1);
};

}  // namespace trilane
