#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Routine.h"
#include "engine/RoutineState.h"

namespace trilane {

class Component;
struct Time;

// Owns every started routine and resumes the due ones once per frame, in start order.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait; the handle is stale if it ended there.
  Coroutine Start(Component* owner, Routine routine);
  // Stops the routine if `owner` started it; anything else is a no-op.
  void Stop(Coroutine handle, const Component* owner);
  void StopAll(const Component* owner);
  void StopEverything();
  [[nodiscard]] bool IsRunning(Coroutine handle) const;
  [[nodiscard]] int runningCount() const;

  void ResumeDue();  // the frame's routine phase

  // Called by the waits: the chain of `waiter` now waits for `kind`.
  void Wait(Routine::Handle waiter, RoutineState::Wait kind);
  [[nodiscard]] const Time& time() const { return time_; }

 private:
  struct Entry {
    uint64_t id = 0;
    const Component* owner = nullptr;
    std::optional<Routine> root;  // empty once finished and off the stack
    RoutineState state;
    bool running = false;
    bool finished = false;
  };

  [[nodiscard]] bool IsDue(const Entry& entry) const;
  void Resume(Entry& entry);
  void Finish(Entry& entry);
  [[nodiscard]] Entry* FindEntry(uint64_t id) const;

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 1;
  int resumeDepth_ = 0;  // entries are only erased when no routine is on the stack
};

}  // namespace trilane
