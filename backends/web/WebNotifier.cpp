#include "backends/web/WebNotifier.h"

#include <emscripten/em_asm.h>

#include "engine/Log.h"

namespace trilane {

void WebNotifier::Show(const std::string& title, const std::string& body) {
  // The page's thread owns the Notification API; the strings live until it has answered.
  const bool shown = MAIN_THREAD_EM_ASM_INT(
      {
        if (typeof Notification === 'undefined' || Notification.permission !== 'granted') return 0;
        new Notification(UTF8ToString($0), {body : UTF8ToString($1)});
        return 1;
      },
      title.c_str(), body.c_str());
  if (!shown) Log::Info("Reminder: " + title + ": " + body);
}

}  // namespace trilane
