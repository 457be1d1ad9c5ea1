/*
 * Mirrors the game's tap targets into an array on the page, rebuilt whole whenever the list
 * differs from the last one sent.
 */
#include "backends/web/WebTapTargets.h"

#include <emscripten/em_asm.h>

namespace trilane {

void WebTapTargets::Show(const std::vector<PageTapTarget>& targets) {
  // Each call below blocks on the page's thread, so an unchanged list costs none.
  if (targets == shown_) return;
  shown_ = targets;
  MAIN_THREAD_EM_ASM({ Module.trilaneTapTargets = []; });
  for (const PageTapTarget& t : targets)
    MAIN_THREAD_EM_ASM(
        {
          Module.trilaneTapTargets.push(
              {action : UTF8ToString($0), url : UTF8ToString($1), left : $2, top : $3, width : $4, height : $5});
        },
        t.action.c_str(), t.url.c_str(), t.left, t.top, t.width, t.height);
}

}  // namespace trilane
