#include "backends/web/WebUrlOpener.h"

#include <emscripten/em_asm.h>

#include "backends/null/AnsweredUrlOpening.h"
#include "engine/Log.h"

namespace trilane {

// The browser says at once whether it opened the tab (or whether it did when the player's tap
// on the button asked the page for it).
std::unique_ptr<UrlOpening> WebUrlOpener::OpenUrl(const std::string& url) {
  Log::Info("Opening " + url);
  const bool opened = MAIN_THREAD_EM_ASM_INT({ return Module.trilaneOpenTab(UTF8ToString($0)) ? 1 : 0; }, url.c_str());
  return std::make_unique<AnsweredUrlOpening>(
      opened ? Status::Ok() : Status::Failure("cannot open " + url + ": the browser did not open a new tab"));
}

}  // namespace trilane
