/*
 * Handles what enters the target's trigger by its tag. An enemy gets a death effect at its
 * position and the weapon sound, is switched off, which frees it for the monster pool, and adds
 * one to both the kill tally and the score. A star is only switched off.
 */
#include "gameplay/TargetControll.h"

#include "engine/GameObject.h"
#include "engine/TriggerVolume.h"
#include "gameplay/GameController.h"
#include "gameplay/PlayerControll.h"
#include "gameplay/PoolingEffectDeadController.h"
#include "gameplay/UIController.h"

namespace trilane {

void TargetControll::OnTriggerEnter(TriggerVolume& other) {
  GameObject& touched = other.gameObject();
  if (touched.CompareTag("Enemy")) {
    PoolingEffectDeadController::instance->Spawn(touched.transform().position());
    PlayerControll::instance->PlaySourceWeapon();
    touched.SetActive(false);
    GameController::instance->tally.kills += 1;
    UIController::instance->IncreaseScore(1);
  }
  if (touched.CompareTag("Star")) touched.SetActive(false);
}

}  // namespace trilane
