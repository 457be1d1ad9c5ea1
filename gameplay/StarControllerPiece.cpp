/*
 * Moves the star in each fixed update with MonsterController's own routine for running at the
 * player.
 */
#include "gameplay/StarControllerPiece.h"

#include "engine/World.h"
#include "gameplay/MonsterController.h"

namespace trilane {

void StarControllerPiece::FixedUpdate() { MonsterController::RunAtPlayer(transform(), world().time().deltaTime); }

}  // namespace trilane
