// The in-level tutorial of GameController: it starts just before the first note of a
// player's first level in a mode, freezes the level and walks through four taps.
#include "core/ConstraintsProperty.h"
#include "core/StringUtility.h"
#include "engine/GameObject.h"
#include "gameplay/GameController.h"
#include "gameplay/MusicGameController.h"
#include "gameplay/UIController.h"

namespace trilane {

namespace {
// Slash: the tutorial starts this long before the first note, its monster then near the
// runner, where the captions point.
constexpr float kSlashTutorialLead = -0.6f;
// Sorting order of the shoot button's canvas while it is raised above the dark overlay.
constexpr int kRaisedTapCanvasOrder = 11;
}  // namespace

void GameController::CheckTutorialStart() {
  if (_isPlayingTuto || noteCount() == 0) return;
  const bool slash = ConstraintsProperty::isSlashGame;
  if (slash ? ConstraintsProperty::GetTutoSlash() : ConstraintsProperty::GetTutoArcher()) return;
  if (timePlay >= TutorialStartTime()) StepOneTuto();
}

// Archer: when the first monster stands on its circle, where a shot kills it, so the shot
// the third step asks for does what it says instead of leaving the monster a heart to take
// as soon as play goes on.
float GameController::TutorialStartTime() const {
  const float firstNote = (*ConstraintsProperty::CurrentNote)[0].timeAppear;
  if (ConstraintsProperty::isSlashGame) return firstNote + kSlashTutorialLead;
  return firstNote + audioOffset + ConstraintsProperty::TimeMoveArrow;
}

void GameController::StepOneTuto() {
  _isPlayingTuto = true;
  PauseGameTutorial();
  UIController::instance->SetUpTutorial();
  SetShown(cameraTuto, true);
  SetLayerRecursively(enemyTuto, ConstraintsProperty::layerTuto);
  SetText(textDesTutoEnemy, StringUtility::TutoSlashStep1);
  SetShown(arrowTutoEnemy, true);
}

void GameController::StepTwoTuto() {
  if (ConstraintsProperty::isSlashGame) {
    SetText(textDesTutoEnemy, StringUtility::TutoSlashStep2);
    return;
  }
  SetShown(arrowTutoEnemy, false);
  SetLayerRecursively(playerTuto, ConstraintsProperty::layerTuto);
  SetText(textDesTutoPlayer, StringUtility::TutoArcherStep2);
  SetShown(arrowTutoPlayer, true);
}

void GameController::StepThreeTuto() {
  if (ConstraintsProperty::isSlashGame) {
    SetLayerRecursively(enemyTuto, ConstraintsProperty::layerDefault);
    SetLayerRecursively(playerTuto, ConstraintsProperty::layerTuto);
    SetText(textDesTutoPlayer, StringUtility::TutoSlashStep3);
    SetShown(arrowTutoEnemy, false);
    SetShown(arrowTutoPlayer, true);
    return;
  }
  SetLayerRecursively(enemyTuto, ConstraintsProperty::layerDefault);
  SetLayerRecursively(playerTuto, ConstraintsProperty::layerDefault);
  SetShown(arrowTutoEnemy, false);
  SetShown(arrowTutoPlayer, false);
  SetSortingOrder(cvTapTutoArcher, kRaisedTapCanvasOrder);
  SetShown(arrowTutoTapArcher, true);
  SetText(textDesTutoTapArcher, StringUtility::TutoArcherStep3);
}

void GameController::StepFourTuto() {
  if (ConstraintsProperty::isSlashGame) {
    SetLayerRecursively(playerTuto, ConstraintsProperty::layerDefault);
    SetShown(arrowTutoPlayer, false);
    ConstraintsProperty::SetTutoSlash();
    return;
  }
  SetSortingOrder(cvTapTutoArcher, 0);
  SetShown(arrowTutoTapArcher, false);
  ConstraintsProperty::SetTutoArcher();
}

void GameController::PauseGameTutorial() {
  isPlaying = false;
  MusicGameController::instance()->PauseMusic();
}

void GameController::PlayGameAfterEndTuto() {
  isPlaying = true;
  SetShown(cameraTuto, false);
  MusicGameController::instance()->PlayMusic();
}

}  // namespace trilane
