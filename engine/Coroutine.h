#pragma once
#include <cstdint>

#include "engine/Routine.h"

namespace trilane {

// Handle of a started routine. Stopping or awaiting a handle whose routine has ended (or
// that never ran) is a safe no-op; copies of a component keep copies of its handles, which
// do not stop the original's routines.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(uint64_t id) : id_(id) {}

  [[nodiscard]] uint64_t id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  bool operator==(const Coroutine&) const = default;

  // co_await handle: resumes when that routine has ended (at once if it has already).
  bool await_ready() const noexcept { return id_ == 0; }
  bool await_suspend(Routine::Handle waiter) const;
  void await_resume() const noexcept {}

 private:
  uint64_t id_ = 0;
};

}  // namespace trilane
