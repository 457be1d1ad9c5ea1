/*
 * Passes one answer between threads: Reset clears the slot and hands out its address, then
 * WaitForYes polls it until it is non-zero or the limit passes.
 */
#include "backends/web/PageAnswer.h"

#include <thread>

namespace trilane {

static_assert(sizeof(std::atomic<int>) == sizeof(int) && std::atomic<int>::is_always_lock_free,
              "the page writes the answer as a plain 32-bit integer");

int* PageAnswer::Reset() {
  state_ = 0;
  return reinterpret_cast<int*>(&state_);
}

bool PageAnswer::WaitForYes(std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (state_.load() == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // A no (2) and a timeout (still 0) both give false.
  return state_.load() == kYes;
}

}  // namespace trilane
