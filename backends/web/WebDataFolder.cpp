#include "backends/web/WebDataFolder.h"

#include <emscripten/em_asm.h>

#include "backends/web/PageAnswer.h"

namespace trilane {

void WebDataFolder::RequestPersist() {
  MAIN_THREAD_ASYNC_EM_ASM({
    if (Module.trilanePersist) Module.trilanePersist();
  });
}

bool WebDataFolder::PersistAndWait(std::chrono::milliseconds limit) {
  static PageAnswer stored;
  MAIN_THREAD_ASYNC_EM_ASM(
      {
        const answer = (yes) => Atomics.store(HEAP32, $0 >> 2, yes ? $1 : $2);
        if (Module.trilanePersist) Module.trilanePersist(answer);
        else answer(true);
      },
      stored.Reset(), PageAnswer::kYes, PageAnswer::kNo);
  return stored.WaitForYes(limit);
}

}  // namespace trilane
