#pragma once
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Routine.h"

namespace trilane {

// The road from a level back to the home screen: loads "HomeScene" in the background
// behind the loading bar. It sits on the level's canvas, not on the panels that ask for
// it, so the bar follows the load to its end after those panels are hidden.
class SceneExit : public Component {
 public:
  static constexpr char kHomeScene[] = "HomeScene";
  static constexpr float kFillSeconds = 0.1f;

  void LoadHome();
  Routine waitLoadingScene();

 private:
  Coroutine _threadLoading;
};

}  // namespace trilane
