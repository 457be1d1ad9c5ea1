#pragma once
#include "engine/Component.h"

namespace trilane {

class GameObject;
class Text;

// The in-level tutorial's tap-through panel: each tap moves the level controller's
// tutorial one step on.
class TutorialPanel : public Component {
 public:
  Text* textTapTuto = nullptr;
  GameObject* handSlash = nullptr;

  void StepOne();
  void TapNextStep();

  [[nodiscard]] int timeTuto() const { return _timeTuto; }

 private:
  int _timeTuto = 0;
};

}  // namespace trilane
