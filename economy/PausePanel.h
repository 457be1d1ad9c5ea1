#pragma once
#include "engine/Component.h"

namespace trilane {

class SceneExit;

// Over a paused level: resume (through the 3-2-1 countdown), replay from the start, or
// home. Leaving this way pays nothing for the attempt.
class PausePanel : public Component {
 public:
  SceneExit* sceneExit = nullptr;  // scene data: loads the home screen

  void OnBtnResume();
  void OnBtnReplay();
  void DoHome();
};

}  // namespace trilane
