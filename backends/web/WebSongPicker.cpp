#include "backends/web/WebSongPicker.h"

#include <emscripten/em_asm.h>

#include <chrono>

#include "backends/web/PageAnswer.h"

namespace trilane {

namespace {
// The player may take their time choosing; a page that never answers does not hold the game forever.
constexpr std::chrono::minutes kPickLimit{10};
}  // namespace

bool WebSongPicker::Pick() {
  static PageAnswer picked;
  MAIN_THREAD_EM_ASM(
      {
        const answer = (yes) => Atomics.store(HEAP32, $0 >> 2, yes ? $1 : $2);
        if (Module.trilanePickSongs) Module.trilanePickSongs(UTF8ToString($3), answer);
        else answer(false);
      },
      picked.Reset(), PageAnswer::kYes, PageAnswer::kNo, folder_.c_str());
  return picked.WaitForYes(kPickLimit);
}

}  // namespace trilane
