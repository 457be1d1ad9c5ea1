/*
 * Logs each address, hands it to SDL and turns a nonzero return into a failure with SDL's reason.
 */
#include "backends/sdl/SdlUrlOpener.h"

#include <SDL2/SDL.h>

#include "engine/Log.h"

namespace trilane {

Status SdlUrlOpener::OpenUrl(const std::string& url) {
  Log::Info("Opening " + url);
  if (SDL_OpenURL(url.c_str()) != 0) return Status::Failure("cannot open " + url + ": " + SDL_GetError());
  return Status::Ok();
}

}  // namespace trilane
