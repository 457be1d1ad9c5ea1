#pragma once

namespace trilane {

// Haptic feedback: the game only uses one light selection tick.
class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void SelectionLight() = 0;
};

}  // namespace trilane
