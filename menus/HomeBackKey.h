#pragma once
#include <cstdint>

#include "engine/Component.h"

namespace trilane {

// The back key on the home screen (Escape; a phone's back button arrives as Escape): with
// nothing over the home screen it asks whether to leave the game, and OK ends the game
// the usual way, so the player's data is saved as on any quit. A panel over the home
// screen (the mode choice, a shop, the settings, the music browser, a dialog) takes the
// key itself and closes: one press is one step back. Lives on the home panel's object,
// so it rests while a panel hides the home screen.
class HomeBackKey : public Component {
 public:
  static constexpr char kQuestion[] = "Leave Trilane?";

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void AskToLeave();

  int64_t shownFrame_ = -1;
};

}  // namespace trilane
