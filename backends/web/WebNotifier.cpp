#include "backends/web/WebNotifier.h"

#include <emscripten/em_asm.h>

#include "engine/Log.h"

namespace trilane {

void WebNotifier::Show(const std::string& title, const std::string& body) {
  // The page's thread owns the Notification API; the strings live until it has answered.
  const bool shown = MAIN_THREAD_EM_ASM_INT(
      { return Module.trilaneShowReminder && Module.trilaneShowReminder(UTF8ToString($0), UTF8ToString($1)) ? 1 : 0; },
      title.c_str(), body.c_str());
  if (!shown) Log::Info("Reminder: " + title + ": " + body);
}

}  // namespace trilane
