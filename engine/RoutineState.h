#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>

namespace trilane {

class RoutineScheduler;

// What one started routine chain is waiting for. Every wait first lets the frame it was
// made in pass, then checks its condition once per frame in the routine phase.
struct RoutineState {
  enum class Wait { None, NextFrame, ScaledTime, Realtime, Condition, Routine };

  RoutineScheduler* scheduler = nullptr;
  std::coroutine_handle<> leaf;  // the innermost coroutine, the one that waits
  Wait wait = Wait::None;
  int64_t madeInFrame = 0;
  double deadline = 0;
  std::function<bool()> resumeWhen;  // for Condition: resume once it returns true
  uint64_t awaitedRoutine = 0;
  bool failed = false;  // an exception escaped: the whole chain ends
};

}  // namespace trilane
