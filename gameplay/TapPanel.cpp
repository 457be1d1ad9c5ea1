/*
 * Starts play when the intro flag is set, otherwise opens the HUD intro, and hides the panel in
 * both cases.
 */
#include "gameplay/TapPanel.h"

#include "core/ConstraintsProperty.h"
#include "engine/GameObject.h"
#include "gameplay/GameController.h"
#include "gameplay/UIController.h"

namespace trilane {

void TapPanel::Tap() {
  if (ConstraintsProperty::GetIntroTuto())
    GameController::instance->PlayGame();
  else
    UIController::instance->OnIntro();
  gameObject().SetActive(false);
}

}  // namespace trilane
