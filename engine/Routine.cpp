/*
 * Connects awaited objects to the scheduler through the RoutineState that the promises of a chain
 * share. A nested routine borrows its parent's state and gets control directly, then hands it back
 * when it ends. The other waits store what they wait for in that state and call Wait, which leaves
 * the resuming to the scheduler. An escaped exception marks the state failed, so the parents in
 * the chain do not continue.
 */
#include "engine/Routine.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/Coroutine.h"
#include "engine/Log.h"
#include "engine/RoutineScheduler.h"
#include "engine/Time.h"
#include "engine/Waits.h"

namespace trilane {

namespace {
RoutineState& StateOf(Routine::Handle waiter) { return *waiter.promise().state; }
}  // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
  const promise_type& promise = self.promise();
  const bool chainFailed = promise.state && promise.state->failed;
  // Returning the parent's handle transfers control without a nested resume call. The no-op handle
  // instead returns to the code that called resume, which is how the scheduler regains control
  // when the root ends or the chain fails.
  if (promise.continuation && !chainFailed) return promise.continuation;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    // Rethrowing the current exception is the way to reach its type and message here.
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Error("A routine ended with an exception: " + what);
  // This runs before final_suspend, so FinalAwaiter already sees the flag and skips the parent.
  if (state) state->failed = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  // The state must be set before the child runs, since its first wait reads it through StateOf.
  handle_.promise().state = parent.promise().state;
  handle_.promise().continuation = parent;
  return handle_;
}

void NextFrame::await_suspend(Routine::Handle waiter) const {
  StateOf(waiter).scheduler->Wait(waiter, RoutineState::Wait::NextFrame);
}

void Seconds::await_suspend(Routine::Handle waiter) const {
  RoutineState& state = StateOf(waiter);
  state.deadline = state.scheduler->time().time + seconds;
  state.scheduler->Wait(waiter, RoutineState::Wait::ScaledTime);
}

void SecondsRealtime::await_suspend(Routine::Handle waiter) const {
  RoutineState& state = StateOf(waiter);
  state.deadline = state.scheduler->time().realtimeSinceStartup + seconds;
  state.scheduler->Wait(waiter, RoutineState::Wait::Realtime);
}

void Until::await_suspend(Routine::Handle waiter) const {
  RoutineState& state = StateOf(waiter);
  state.resumeWhen = condition;
  state.scheduler->Wait(waiter, RoutineState::Wait::Condition);
}

void While::await_suspend(Routine::Handle waiter) const {
  RoutineState& state = StateOf(waiter);
  // The lambda keeps its own copy of the condition, so it does not rely on this wait object.
  state.resumeWhen = [c = condition] { return !c(); };
  state.scheduler->Wait(waiter, RoutineState::Wait::Condition);
}

bool Coroutine::await_suspend(Routine::Handle waiter) const {
  RoutineState& state = StateOf(waiter);
  if (!state.scheduler->IsRunning(*this)) return false;  // already over: go on at once
  state.awaitedRoutine = id_;
  state.scheduler->Wait(waiter, RoutineState::Wait::Routine);
  return true;
}

}  // namespace trilane
