#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"

namespace trilane {

class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Text;

// The level's HUD: progress bar, star and heart icons, score and the currency earned in
// this level, the pause button and the first-time intro. It owns the rule by which kills
// turn into score and, now and then, currency.
class InGamePanel : public Component {
 public:
  GameObject* pointProgress = nullptr;
  GameObject* pointStart = nullptr;
  GameObject* pointEnd = nullptr;
  Image* fillProgress = nullptr;
  std::vector<RectTransform*> stars;   // index = star number 0-2
  std::vector<RectTransform*> hearts;  // index = heart number
  RectTransform* currency = nullptr;
  Text* textCurrency = nullptr;
  Text* textScore = nullptr;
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
  // Counts `textValue` up from `startValue` to `endValue` over `time` seconds, one value
  // per frame from the first. The progress lives in the panel: a second count started
  // while one runs takes it over.
  Routine ShowText(Text* textValue, int startValue, int endValue, float time);

 protected:
  void Start() override;

 private:
  [[nodiscard]] std::vector<GameObject*> introObjects() const;
  [[nodiscard]] bool MarkerReachesLastStar() const;
  void PulseCurrencyIcon(int value);

  float _distanceStartToEnd = 0;
  int _value = 0;
  float _inte = 0;
  float _rate = 0;
};

}  // namespace trilane
