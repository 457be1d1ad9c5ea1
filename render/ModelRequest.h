#pragma once
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Vector3.h"

namespace trilane {

// How a model stands this frame: its animator's state and clock, if it has one.
struct ModelPose {
  std::string_view state;  // empty: no animator
  float stateTime = 0;     // seconds in that state
  bool running = false;    // the "idleToRun" parameter of the characters
  float time = 0;          // the world's clock, for loops that need no animator
  float phase = 0;         // offsets the loops of look-alike copies
  int instance = 0;        // which copy this is: its place among its siblings
};

// Everything a model is built from: what the Visual says and the pose.
struct ModelRequest {
  std::string_view model;
  int variant = 0;
  Color color = Color::white();
  Color accent = Color::white();
  Vector3 size = Vector3::one();
  std::string_view material;  // a weapon effect's material on the model's sword
  ModelPose pose;
};

}  // namespace trilane
