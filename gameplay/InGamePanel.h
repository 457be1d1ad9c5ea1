#pragma once
#include <vector>

#include "engine/Component.h"

namespace trilane {

class GameObject;
class ParticleSystem;

// The level's HUD: progress bar, star and heart icons, score and the currency earned in
// this level, the pause button and the first-time intro. It owns the rule by which kills
// turn into score and, now and then, currency.
class InGamePanel : public Component {
 public:
  GameObject* pointProgress = nullptr;
  GameObject* pointStart = nullptr;
  GameObject* pointEnd = nullptr;
  std::vector<GameObject*> stars;   // index = star number 0-2
  std::vector<GameObject*> hearts;  // index = heart number
  GameObject* currency = nullptr;
  ParticleSystem* effScore = nullptr;
  float timeScaleScore = 0.2f;
  GameObject* blackTutorial = nullptr;
  GameObject* arrowHeartTutorial = nullptr;
  GameObject* textHeartTutorial = nullptr;
  GameObject* arrowScoreTutorial = nullptr;
  GameObject* textScoreTutorial = nullptr;
  GameObject* arrowCurrencyTutorial = nullptr;
  GameObject* textCurrencyTutorial = nullptr;
  GameObject* arrowProgressBarTutorial = nullptr;
  GameObject* textProgressBarTutorial = nullptr;

  void FillProgress(float value);
  void ResetStarInGame();
  void SetActiveStar(int number);
  void ResetHeartInGame();
  void MinusHeart(int number);
  void IncreaseScore(int value);
  void IncreaseCurrency(int value);
  void ResetScore();
  void ResetShowCurrency();
  void OnIntro();
  void HideIntro();
  void OnBtnPauseGame();

 protected:
  void Start() override;

 private:
  [[nodiscard]] std::vector<GameObject*> introObjects() const;

  float _distanceStartToEnd = 0;
};

}  // namespace trilane
