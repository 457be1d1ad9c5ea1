#include "backends/web/WebDataFolder.h"

#include <emscripten/em_asm.h>

#include <atomic>
#include <thread>

namespace trilane {

namespace {
// What the page writes into the game's memory when a copy ended.
enum PersistState : int { kRunning = 0, kStored = 1, kRefused = 2 };
}  // namespace

void WebDataFolder::RequestPersist() {
  MAIN_THREAD_ASYNC_EM_ASM({
    if (Module.trilanePersist) Module.trilanePersist();
  });
}

bool WebDataFolder::PersistAndWait(std::chrono::milliseconds limit) {
  // Static: a copy that outlasts the limit still has somewhere to write its answer.
  static std::atomic<int> state;
  state = kRunning;
  MAIN_THREAD_ASYNC_EM_ASM(
      {
        const answer = (stored) => Atomics.store(HEAP32, $0 >> 2, stored ? $1 : $2);
        if (Module.trilanePersist) Module.trilanePersist(answer);
        else answer(true);
      },
      &state, kStored, kRefused);
  const auto until = std::chrono::steady_clock::now() + limit;
  while (state.load() == kRunning && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return state.load() == kStored;
}

}  // namespace trilane
