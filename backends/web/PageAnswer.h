#pragma once
#include <atomic>
#include <chrono>

namespace trilane {

// An answer the page's thread gives the game's thread later (a copy into the browser's
// storage stored, files picked): the page writes 1 (yes) or 2 (no) at address() with
// Atomics.store, and the game's thread waits for it. Kept for the whole run: an answer that
// comes after the wait gave up still has somewhere to land.
class PageAnswer {
 public:
  static constexpr int kYes = 1;
  static constexpr int kNo = 2;

  // Clears the answer before the page is asked again.
  int* Reset();
  // True when the page said yes within `limit`.
  bool WaitForYes(std::chrono::milliseconds limit);

 private:
  std::atomic<int> state_{0};
};

}  // namespace trilane
