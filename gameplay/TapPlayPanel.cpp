#include "gameplay/TapPlayPanel.h"

#include "gameplay/GameController.h"

namespace trilane {

void TapPlayPanel::TapPos(int id) { GameController::instance->Tap(id); }

}  // namespace trilane
