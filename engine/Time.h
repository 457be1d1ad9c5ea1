#pragma once
#include <cstdint>

namespace trilane {

// The World's clock, written by World::Step and read by everything else.
// During a fixed step deltaTime reads fixedDeltaTime, so movement code can be shared
// between Update and FixedUpdate.
struct Time {
  float deltaTime = 0;            // this frame, scaled by timeScale and capped at maximumDeltaTime
  float unscaledDeltaTime = 0;    // this frame, not scaled (still capped)
  float fixedDeltaTime = 0.02f;   // length of one fixed step
  float timeScale = 1;            // 0 pauses scaled time, fixed steps and Seconds waits
  float maximumDeltaTime = 1.0f / 3.0f;  // a long hitch counts as this much game time
  double time = 0;                 // scaled seconds since the World started
  double unscaledTime = 0;         // unscaled (capped) seconds since the World started
  double fixedTime = 0;            // scaled seconds covered by fixed steps
  double realtimeSinceStartup = 0; // real seconds, neither scaled nor capped
  int64_t frameCount = 0;          // frames stepped so far; the current frame's number
  bool inFixedStep = false;
};

}  // namespace trilane
