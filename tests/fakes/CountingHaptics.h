#pragma once
#include "platform/Haptics.h"

namespace trilane {

// Counts the rumbles asked for.
struct CountingHaptics final : Haptics {
  int selections = 0;
  void SelectionLight() override { ++selections; }
};

}  // namespace trilane
