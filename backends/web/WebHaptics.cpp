#include "backends/web/WebHaptics.h"

#include <emscripten/em_asm.h>

namespace trilane {

// The page's thread owns navigator; a frame does not wait for it.
void WebHaptics::SelectionLight() {
  MAIN_THREAD_ASYNC_EM_ASM({ if (Module.trilaneVibrate) Module.trilaneVibrate($0); }, kTickMs);
}

}  // namespace trilane
