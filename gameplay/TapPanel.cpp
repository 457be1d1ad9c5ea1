/*
 * Turns a tap on the waiting panel into the start of play or the HUD intro, depending on the
 * stored intro flag.
 */
#include "gameplay/TapPanel.h"

#include "core/ConstraintsProperty.h"
#include "engine/GameObject.h"
#include "gameplay/GameController.h"
#include "gameplay/UIController.h"
#include "services/SoundController.h"

namespace trilane {

void TapPanel::Tap() {
  if (ConstraintsProperty::GetIntroTuto())
    GameController::instance->PlayGame();
  else
    UIController::instance->OnIntro();
  // Going inactive runs OnDisable, which hides the pause button as well.
  gameObject().SetActive(false);
}

void TapPanel::ShowPauseButton(bool shown) {
  if (GameObject* button = pauseButton.Get()) button->SetActive(shown);
}

void TapPanel::OnBtnPauseGame() {
  SoundController::PlaySoundBtnClickRd();
  GameController::instance->PauseGame();
}

}  // namespace trilane
