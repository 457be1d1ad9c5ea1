#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/WeakRef.h"

namespace trilane {

// The full-screen panel that waits for the tap that starts (or resumes) play; the first
// tap of an install opens the HUD intro instead. Its pause button (and the back key) opens
// the pause panel, the way home from here.
class TapPanel : public Component {
 public:
  // The pause button drawn over the panel: an object of its own (a tap on the panel is
  // a tap on the panel, not on its button), shown and hidden with the panel.
  WeakRef<GameObject> pauseButton;

  void Tap();
  void OnBtnPauseGame();

 protected:
  void OnEnable() override { ShowPauseButton(true); }
  void OnDisable() override { ShowPauseButton(false); }

 private:
  void ShowPauseButton(bool shown);
};

}  // namespace trilane
