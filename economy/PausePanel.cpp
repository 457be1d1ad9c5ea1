/*
 * Passes the pause buttons on to GameController, which must exist for resume and replay, or to
 * SceneExit for home; replay and home also hide the panel, while resume leaves its state alone
 * here.
 */
#include "economy/PausePanel.h"

#include "economy/PanelFeedback.h"
#include "economy/SceneExit.h"
#include "engine/GameObject.h"
#include "gameplay/GameController.h"
#include "services/SoundController.h"

namespace trilane {

void PausePanel::OnBtnResume() {
  SoundController::PlaySoundBtnClickRd();
  GameController::instance->ResumeGame();
}

void PausePanel::OnBtnReplay() {
  SoundController::PlaySoundBtnClickRd();
  GameController::instance->RePlay();
  gameObject().SetActive(false);
}

void PausePanel::DoHome() {
  SoundController::PlaySoundBtnClickRd();
  sceneExit->LoadHome(gameObject());
  gameObject().SetActive(false);
}

}  // namespace trilane
