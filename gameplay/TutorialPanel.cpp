#include "gameplay/TutorialPanel.h"

#include "core/StringUtility.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "gameplay/GameController.h"

namespace trilane {

void TutorialPanel::StepOne() {
  _timeTuto = 0;
  gameObject().SetActive(true);
}

bool TutorialPanel::AtPointingStep() const { return gameObject().activeInHierarchy() && _timeTuto == kPointingStep; }

bool TutorialPanel::WaitsForShootButton() const { return pointedShootButton >= 0 && AtPointingStep(); }

bool TutorialPanel::WaitsForDrag() const { return pointedShootButton < 0 && AtPointingStep(); }

// A tap beside the pointed shoot button does not skip the step that asks for it.
void TutorialPanel::TapNextStep() {
  if (!WaitsForShootButton()) NextStep();
}

bool TutorialPanel::TapShootButton(int id) {
  if (!WaitsForShootButton() || id != pointedShootButton) return false;
  NextStep();
  return true;
}

// While the shoot button is waited for, the prompt to tap anywhere is not shown.
void TutorialPanel::NextStep() {
  GameController& level = *GameController::instance;
  switch (_timeTuto++) {
    case 0:
      level.StepTwoTuto();
      break;
    case 1:
      level.StepThreeTuto();
      if (handSlash) handSlash->SetActive(true);
      if (textTapTuto && pointedShootButton >= 0) textTapTuto->gameObject().SetActive(false);
      break;
    case 2:
      level.StepFourTuto();
      if (textTapTuto) {
        textTapTuto->text = StringUtility::TapToStart;
        textTapTuto->gameObject().SetActive(true);
      }
      if (handSlash) handSlash->SetActive(false);
      break;
    case 3:
      level.PlayGameAfterEndTuto();
      gameObject().SetActive(false);
      break;
    default:
      break;
  }
}

}  // namespace trilane
