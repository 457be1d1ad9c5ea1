/*
 * Plays a brief rumble on a game controller that is looked up again on each tick, so one unplugged
 * and replaced between ticks is found.
 */
#include "backends/sdl/SdlHaptics.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/Log.h"

namespace trilane {

namespace {
// 0x3000 is 12288 of 65535, about 19 percent strength.
constexpr Uint16 kLightRumble = 0x3000;  // of 0xFFFF, on both motors
constexpr Uint32 kTickMs = 30;
}  // namespace

SdlHaptics::SdlHaptics() : ready_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {}

SdlHaptics::~SdlHaptics() {
  if (controller_) SDL_GameControllerClose(controller_);
  if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameController* SdlHaptics::Controller() {
  if (controller_ && SDL_GameControllerGetAttached(controller_)) return controller_;
  // An unplugged controller's handle must be closed before the search can replace it, or it would
  // leak.
  if (controller_) SDL_GameControllerClose(controller_);
  controller_ = nullptr;
  for (int i = 0; ready_ && i < SDL_NumJoysticks() && !controller_; ++i)
    if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
  return controller_;
}

// One flag serves both reasons, so only the first one met is logged.
void SdlHaptics::SayOnce(const char* why) {
  if (said_) return;
  said_ = true;
  Log::Info(std::string("Haptics: ") + why + "; the selection tick is off");
}

void SdlHaptics::SelectionLight() {
  SDL_GameController* controller = Controller();
  if (!controller) {
    SayOnce("no game controller is connected");
    return;
  }
  if (SDL_GameControllerRumble(controller, kLightRumble, kLightRumble, kTickMs) != 0) SayOnce("the game controller cannot rumble");
}

}  // namespace trilane
