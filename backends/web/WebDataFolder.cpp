/*
 * Asks the page to copy the data folder and turns the outcomes it reports into notices. Outcomes
 * arrive through trilane_storage_outcome and reach TakeNotice through atomics, with no lock.
 */
#include "backends/web/WebDataFolder.h"

#include <emscripten/em_asm.h>
#include <emscripten/emscripten.h>

#include <atomic>

#include "backends/web/PageAnswer.h"

namespace {

constexpr int kStored = 0;
constexpr int kFull = 1;

std::atomic<bool> failing{false};
std::atomic<int> failedStretches{0};
std::atomic<int> lastFailure{kFull};
int toldStretches = 0;  // the game's thread only

}  // namespace

namespace trilane {

void WebDataFolder::RequestPersist() {
  MAIN_THREAD_ASYNC_EM_ASM({
    if (Module.trilanePersist) Module.trilanePersist();
  });
}

bool WebDataFolder::PersistAndWait(std::chrono::milliseconds limit) {
  static PageAnswer stored;
  // HEAP32 is indexed in 4-byte units, so byte address 4096 becomes index 1024.
  MAIN_THREAD_ASYNC_EM_ASM(
      {
        const answer = (yes) => Atomics.store(HEAP32, $0 >> 2, yes ? $1 : $2);
        if (Module.trilanePersist) Module.trilanePersist(answer);
        else answer(true);
      },
      stored.Reset(), PageAnswer::kYes, PageAnswer::kNo);
  return stored.WaitForYes(limit);
}

std::string WebDataFolder::TakeNotice() {
  const int stretches = failedStretches.load();
  if (stretches == toldStretches) return {};
  toldStretches = stretches;
  return lastFailure.load() == kFull ? kStorageFullNotice : kStorageRefusedNotice;
}

}  // namespace trilane

extern "C" EMSCRIPTEN_KEEPALIVE void trilane_storage_outcome(int outcome) {
  if (outcome == kStored) {
    failing.store(false);
    return;
  }
  // Set before the count goes up, so a reader that sees the new count never gets an older reason.
  lastFailure.store(outcome);
  // exchange returns the previous flag, so outcomes 1, 1, 0, 2 count as two stretches.
  if (!failing.exchange(true)) failedStretches.fetch_add(1);
}
