#pragma once
#include <chrono>
#include <functional>

namespace trilane::crash {

// Runs a piece of the game in a child process and ends it with SIGKILL, the way the system
// ends an app it needs the memory of or a battery pull ends everything: no destructor, no
// flush, no exit handler. The child tells the parent the moment it starts, so a delay
// counts from the start of the write and not from the cost of the fork.
class KillAtRandom {
 public:
  struct Outcome {
    bool killed = false;  // the kill came before the child was done
    bool failed = false;  // the child ended by itself, but reported a failure
  };

  // How long `work` takes, start to end, in a child that is left alone: the slowest of five
  // runs, since a sync takes from a tenth to ten times its usual time, and kill moments
  // drawn up to it must reach the end of the slow writes too.
  [[nodiscard]] static std::chrono::microseconds Measure(const std::function<bool()>& work);

  // Starts `work` in a child and kills it `delay` after it began. `work` answers whether
  // it did what it was asked.
  [[nodiscard]] static Outcome Run(const std::function<bool()>& work, std::chrono::microseconds delay);

  // Starts `work` in a child and waits for its end: by itself, or by a kill from within
  // (a store that kills the child at a chosen write).
  [[nodiscard]] static Outcome RunToItsEnd(const std::function<bool()>& work);
};

}  // namespace trilane::crash
