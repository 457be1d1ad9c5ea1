#pragma once
#include <vector>

#include "platform/CameraEffects.h"

namespace trilane {

// Draws nothing and remembers every flash asked for, so tests can check them.
struct RecordingCameraEffects final : CameraEffects {
  struct Flash {
    Color color;
    float seconds = 0;
  };
  std::vector<Flash> flashes;
  void Flash(Color color, float seconds) override { flashes.push_back({color, seconds}); }
};

}  // namespace trilane
