/*
 * Moves a monster towards -z on each fixed step, by the step's seconds times the lane speed.
 */
#include "gameplay/MonsterController.h"

#include "core/ConstraintsProperty.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "gameplay/GameController.h"

namespace trilane {

void MonsterController::RunAtPlayer(Transform& transform, float stepSeconds) {
  const GameController* level = GameController::instance;
  // In Slash mode the player runs instead, so monsters hold still.
  if (!level || !level->isPlaying || ConstraintsProperty::isSlashGame) return;
  transform.localPosition.z -= stepSeconds * level->speedMoveMonster;
}

void MonsterController::FixedUpdate() { RunAtPlayer(transform(), world().time().deltaTime); }

}  // namespace trilane
