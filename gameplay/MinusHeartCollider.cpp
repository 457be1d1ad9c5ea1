/*
 * Reports each contact with an object tagged "Enemy" to the controller as a lost heart.
 */
#include "gameplay/MinusHeartCollider.h"

#include "engine/GameObject.h"
#include "engine/TriggerVolume.h"
#include "gameplay/GameController.h"

namespace trilane {

void MinusHeartCollider::OnTriggerEnter(TriggerVolume& other) {
  if (other.gameObject().CompareTag("Enemy")) GameController::instance->MinusHeart();
}

}  // namespace trilane
