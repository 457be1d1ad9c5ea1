/*
 * Passes the level's requests on to the panel that carries them out: HUD changes go straight to
 * inGamePanel, while the other panels are mostly switched on and off through Show. Show tolerates
 * a panel that is not set, but inGamePanel, resultPanel, resumePanel and tutorialPanel are used
 * unchecked and must be set before their calls.
 */
#include "gameplay/UIController.h"

#include "core/ConstraintsProperty.h"
#include "economy/ResultPanel.h"
#include "economy/ResumePanel.h"
#include "engine/GameObject.h"
#include "gameplay/InGamePanel.h"
#include "gameplay/TutorialPanel.h"

namespace trilane {

namespace {
void Show(GameObject* panel, bool shown = true) {
  if (panel) panel->SetActive(shown);
}
}  // namespace

void UIController::PlayGame() {
  // Slash is steered by dragging, so the shoot buttons appear in Archer mode only.
  if (!ConstraintsProperty::isSlashGame) Show(tapInGamePanel);
  Show(&inGamePanel->gameObject());
}

void UIController::OnIntro() {
  // PlayGame comes first so that the HUD is already active when its intro starts.
  PlayGame();
  inGamePanel->OnIntro();
}

void UIController::FillProgress(float value) { inGamePanel->FillProgress(value); }
void UIController::MinusHeartUI(int number) { inGamePanel->MinusHeart(number); }
void UIController::RestoreHeartUI() { inGamePanel->ResetHeartInGame(); }
void UIController::SetStarInGame(int number) { inGamePanel->SetActiveStar(number); }
void UIController::ResetStarInGame() { inGamePanel->ResetStarInGame(); }
void UIController::IncreaseScore(int value) { inGamePanel->IncreaseScore(value); }
void UIController::ResetScore() { inGamePanel->ResetScore(); }
void UIController::ResetShowCurrency() { inGamePanel->ResetShowCurrency(); }
void UIController::ShowContinue() { Show(continuePanel); }
void UIController::HideShootButtons() { Show(tapInGamePanel, false); }

// The HUD stays behind the result with what the attempt earned; only the shoot buttons,
// which nothing is left to shoot with, go.
void UIController::ShowResult() {
  HideShootButtons();
  resultPanel->GetComponent<ResultPanel>()->Show();
}
void UIController::ShowPause() { Show(pausePanel); }
void UIController::ClosePause() { Show(pausePanel, false); }

void UIController::ShowResume() {
  // The countdown is started before the pause panel goes.
  resumePanel->GetComponent<ResumePanel>()->ShowCd();
  Show(pausePanel, false);
}

void UIController::SetUpTutorial() { tutorialPanel->StepOne(); }

}  // namespace trilane
