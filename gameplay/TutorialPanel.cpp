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

void TutorialPanel::TapNextStep() {
  GameController& level = *GameController::instance;
  switch (_timeTuto++) {
    case 0:
      level.StepTwoTuto();
      break;
    case 1:
      level.StepThreeTuto();
      if (handSlash) handSlash->SetActive(true);
      break;
    case 2:
      level.StepFourTuto();
      if (textTapTuto) textTapTuto->text = StringUtility::TapToStart;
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
