#pragma once
#include "engine/Component.h"

namespace trilane {

class GameObject;
class InGamePanel;
class TutorialPanel;

// The level's facade to its panels: the HUD, the input panels and the continue, result,
// pause and resume panels.
class UIController : public Component {
 public:
  inline static UIController* instance = nullptr;

  GameObject* tapPanel = nullptr;
  GameObject* tapInGamePanel = nullptr;
  InGamePanel* inGamePanel = nullptr;
  // The level-end and pause panels: shown and hidden here; what they show and offer
  // lives with the panels themselves.
  GameObject* continuePanel = nullptr;
  GameObject* resultPanel = nullptr;
  GameObject* pausePanel = nullptr;
  GameObject* resumePanel = nullptr;
  TutorialPanel* tutorialPanel = nullptr;

  void PlayGame();
  void OnIntro();
  void FillProgress(float value);
  void MinusHeartUI(int number);
  void RestoreHeartUI();
  void SetStarInGame(int number);
  void ResetStarInGame();
  void IncreaseScore(int value);
  void ResetScore();
  void ResetShowCurrency();
  void ShowContinue();
  void ShowResult();
  // The shoot buttons leave the screen until play starts again; the HUD stays.
  void HideShootButtons();
  void ShowPause();
  // The pause panel goes without the resume countdown (the level was waiting for a tap).
  void ClosePause();
  void ShowResume();
  void SetUpTutorial();

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace trilane
