#pragma once
#include "engine/Component.h"

namespace trilane {

class GameObject;
class Text;

// The in-level tutorial's tap-through panel: each tap moves the level controller's
// tutorial one step on. In Archer mode the third step points at a shoot button and waits
// for that button (a tap on it or its key), not for a tap anywhere; in Slash mode the
// runner follows the drag that the third step asks for.
class TutorialPanel : public Component {
 public:
  Text* textTapTuto = nullptr;
  GameObject* handSlash = nullptr;
  int pointedShootButton = -1;  // Archer: the button the third step points at

  void StepOne();
  void TapNextStep();
  // A shoot button pressed while the tutorial is shown; true when it was the press the
  // step waited for, which moves the tutorial on.
  bool TapShootButton(int id);

  [[nodiscard]] int timeTuto() const { return _timeTuto; }
  // The third step is up and waits for the pointed shoot button.
  [[nodiscard]] bool WaitsForShootButton() const;
  // The third step is up and asks for a drag (Slash).
  [[nodiscard]] bool WaitsForDrag() const;

 private:
  static constexpr int kPointingStep = 2;  // the step the third tap takes
  [[nodiscard]] bool AtPointingStep() const;
  void NextStep();

  int _timeTuto = 0;
};

}  // namespace trilane
