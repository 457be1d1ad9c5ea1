#include "backends/web/WebUrlOpener.h"

#include <emscripten/em_asm.h>

#include "backends/null/AnsweredUrlOpening.h"
#include "engine/Log.h"

namespace trilane {

// The browser says at once whether it opened the tab.
std::unique_ptr<UrlOpening> WebUrlOpener::OpenUrl(const std::string& url) {
  Log::Info("Opening " + url);
  const bool opened = MAIN_THREAD_EM_ASM_INT(
      {
        const tab = window.open(UTF8ToString($0), '_blank');
        if (!tab) return 0;
        tab.opener = null;  // the store's page gets no hold on the game's
        return 1;
      },
      url.c_str());
  return std::make_unique<AnsweredUrlOpening>(
      opened ? Status::Ok() : Status::Failure("cannot open " + url + ": the browser did not open a new tab"));
}

}  // namespace trilane
