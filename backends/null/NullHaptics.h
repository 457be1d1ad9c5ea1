#pragma once
#include "platform/Haptics.h"

namespace trilane {

// A device that cannot rumble.
class NullHaptics final : public Haptics {
 public:
  void SelectionLight() override {}
};

}  // namespace trilane
