#pragma once
#include <vector>

#include "platform/CameraEffects.h"

namespace trilane {

// Draws nothing and remembers every flash asked for, so tests can check them.
class NullCameraEffects : public CameraEffects {
 public:
  struct Flash {
    Color color;
    float seconds = 0;
  };

  void Flash(Color color, float seconds) override { flashes_.push_back({color, seconds}); }
  [[nodiscard]] const std::vector<Flash>& flashes() const { return flashes_; }

 private:
  std::vector<Flash> flashes_;
};

}  // namespace trilane
