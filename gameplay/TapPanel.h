#pragma once
#include "engine/Component.h"

namespace trilane {

// The full-screen panel that waits for the tap that starts (or resumes) play; the first
// tap of an install opens the HUD intro instead. Its pause button (and the back key) opens
// the pause panel, the way home from here.
class TapPanel : public Component {
 public:
  void Tap();
  void OnBtnPauseGame();
};

}  // namespace trilane
