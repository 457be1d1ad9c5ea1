#pragma once
#include "engine/Component.h"

namespace trilane {

class Text;

// The 3-2-1 after a pause: counts down in real time, then the level clock and the music
// go on.
class ResumePanel : public Component {
 public:
  int numberCountdown = 3;
  Text* textCd = nullptr;

  void ShowCd();

 protected:
  void Update() override;

 private:
  void ShowSecondsLeft();

  bool _isCoutdowning = false;
  float _currentNumberCoutDown = 0;
};

}  // namespace trilane
