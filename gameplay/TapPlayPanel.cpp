#include "gameplay/TapPlayPanel.h"

#include "engine/GameObject.h"
#include "gameplay/GameController.h"
#include "gameplay/TutorialPanel.h"
#include "gameplay/UIController.h"

namespace trilane {

// While the tutorial is shown the level stands still: a shoot button only answers the
// tutorial's step that points at it, and that press shoots as every press of it does.
void TapPlayPanel::TapPos(int id) {
  TutorialPanel* tutorial = UIController::instance ? UIController::instance->tutorialPanel : nullptr;
  if (tutorial && tutorial->gameObject().activeInHierarchy() && !tutorial->TapShootButton(id)) return;
  GameController::instance->Tap(id);
}

}  // namespace trilane
