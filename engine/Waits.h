#pragma once
#include <functional>

#include "engine/Routine.h"

namespace trilane {

// The waits a routine can co_await. NextFrame, Seconds and SecondsRealtime always let at
// least the current frame pass. Until and While check their condition at once and, if it
// does not hold yet, once per frame after.

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiter) const;
  void await_resume() const noexcept {}
};

// Scaled game time: a time scale of 0 holds the routine.
struct Seconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiter) const;
  void await_resume() const noexcept {}
};

// Real time, unaffected by the time scale.
struct SecondsRealtime {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiter) const;
  void await_resume() const noexcept {}
};

struct Until {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle waiter) const;
  void await_resume() const noexcept {}
};

struct While {
  std::function<bool()> condition;
  bool await_ready() const { return !condition(); }
  void await_suspend(Routine::Handle waiter) const;
  void await_resume() const noexcept {}
};

}  // namespace trilane
