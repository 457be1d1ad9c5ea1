/*
 * Shuts the game down in a fixed order: pause, quit, then a last try at storing pending
 * preferences, whose failure is logged and told to the player.
 */
#include "app/CloseGame.h"

#include <SDL2/SDL.h>

#include <iostream>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "platform/Platform.h"
#include "platform/PreferenceStore.h"

namespace trilane {

namespace {

constexpr char kUnsavedProgress[] =
    "Your latest coins, stars and unlocks could not be saved, so they will be missing the next time you play. "
    "Another program may be using the game's data, or the disk may be full.";

void TellProgressNotSaved(const std::string& reason) {
  Log::Error("Closing with preference writes that could not be stored: " + reason);
  std::cerr << "trilane: " << kUnsavedProgress << "\n";
  // Without SDL's video subsystem no box is shown, and the terminal line alone tells the player.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
    (void)SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Trilane", kUnsavedProgress, nullptr);
}

}  // namespace

void CloseGame(World& world) {
  world.SendApplicationPause(true);
  world.SendApplicationQuit();
  // Asked last, because the pause and quit handlers above may still write preferences.
  if (PreferenceStore* prefs = GetPlatform().prefs) {
    if (Status kept = prefs->StorePending(); !kept) TellProgressNotSaved(kept.error());
  }
}

}  // namespace trilane
