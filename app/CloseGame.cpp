/*
 * Sends the World its pause event first and its quit event second.
 */
#include "app/CloseGame.h"

#include "engine/World.h"

namespace trilane {

void CloseGame(World& world) {
  world.SendApplicationPause(true);
  world.SendApplicationQuit();
}

}  // namespace trilane
