/*
 * Switches off "Enemy" objects entering the zone and, in Slash mode, reports them to
 * GameController.
 */
#include "gameplay/CollectorController.h"

#include "core/ConstraintsProperty.h"
#include "engine/GameObject.h"
#include "engine/TriggerVolume.h"
#include "gameplay/GameController.h"

namespace trilane {

void CollectorController::OnTriggerEnter(TriggerVolume& other) {
  GameObject& touched = other.gameObject();
  if (!touched.CompareTag("Enemy")) return;
  touched.SetActive(false);
  // MinusHeart ignores the call in immortal mode or while play is stopped.
  if (ConstraintsProperty::isSlashGame) GameController::instance->MinusHeart();
}

}  // namespace trilane
