#pragma once
#include "platform/Haptics.h"

struct _SDL_GameController;

namespace trilane {

// The selection haptic as a short, light rumble of the first connected game controller
// (opened when first needed, found again after one is plugged in). Without a controller,
// or with one that cannot rumble, the call does nothing and says so once in the log.
class SdlHaptics final : public Haptics {
 public:
  SdlHaptics();
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  void SelectionLight() override;

 private:
  _SDL_GameController* Controller();
  void SayOnce(const char* why);

  bool ready_ = false;
  _SDL_GameController* controller_ = nullptr;
  bool said_ = false;
};

}  // namespace trilane
