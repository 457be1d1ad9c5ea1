#pragma once
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Routine.h"

namespace trilane {

class Image;
class Text;

// The offer after the last heart: a countdown during which a rewarded video buys a
// continue with full hearts; declining, or the countdown running out, ends the attempt on
// the result screen. The countdown stands still while a video is asked for or playing,
// and goes on when one is closed before its end.
class ContinuePanel : public Component {
 public:
  static constexpr int kDefaultCountdown = 5;  // for a countdown the scene leaves unset

  int numberCountdown = 0;  // scene data: whole seconds; not positive counts as 5
  Image* fillProgress = nullptr;
  Text* textCountDown = nullptr;
  Text* textNoThanks = nullptr;

  void ResetData();
  Routine ShowNoThank();
  void DoClickContinue();
  void DoClickNoThank();
  // What a watched video buys: the log line, the level goes on with full hearts, the
  // offer is gone.
  void ContinueAfterVideo();

  [[nodiscard]] float secondsLeft() const { return _currentNumberCoutDown; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  [[nodiscard]] int Countdown() const { return numberCountdown > 0 ? numberCountdown : kDefaultCountdown; }
  void ShowSecondsLeft();
  [[nodiscard]] bool VideoOnItsWay() const;

  float _currentNumberCoutDown = 0;
  bool _isCoutdowning = false;
  bool _isLoadingAds = false;
};

}  // namespace trilane
