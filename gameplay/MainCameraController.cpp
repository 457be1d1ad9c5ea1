#include "gameplay/MainCameraController.h"

#include "engine/Transform.h"
#include "gameplay/GameController.h"
#include "gameplay/PlayerControll.h"

namespace trilane {

// Measured once the whole scene is awake, so the player is there whatever the wake order.
void MainCameraController::Start() {
  offsetZ = PlayerControll::instance->transform().position().z - transform().position().z;
}

void MainCameraController::LateUpdate() {
  if (GameController::instance->isComplete) return;
  Vector3 at = transform().position();
  at.z = PlayerControll::instance->transform().position().z - offsetZ;
  transform().SetPosition(at);
}

}  // namespace trilane
