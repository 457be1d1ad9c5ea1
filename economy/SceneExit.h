#pragma once
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Routine.h"
#include "engine/WeakRef.h"

namespace trilane {

class GameObject;

// The road from a level back to the home screen: loads "HomeScene" in the background
// behind the loading bar. It sits on the level's canvas, not on the panels that ask for
// it, so the bar follows the load to its end after those panels are hidden. A load the
// engine refuses brings the asking panel back instead of leaving the player without one.
class SceneExit : public Component {
 public:
  static constexpr float kFillSeconds = 0.1f;

  // `from` is the panel that asks; it hides itself meanwhile.
  void LoadHome(GameObject& from);
  Routine waitLoadingScene();

 private:
  Coroutine _threadLoading;
  WeakRef<GameObject> _from;
};

}  // namespace trilane
