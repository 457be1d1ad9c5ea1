#pragma once
#include "platform/Haptics.h"

namespace trilane {

// The selection tick as a short vibration of the phone, where the browser can vibrate
// (navigator.vibrate); elsewhere it does nothing.
class WebHaptics final : public Haptics {
 public:
  static constexpr int kTickMs = 15;

  void SelectionLight() override;
};

}  // namespace trilane
