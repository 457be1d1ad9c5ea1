#pragma once
#include <coroutine>
#include <utility>

namespace trilane {

struct RoutineState;

// A routine: a C++20 coroutine that the World resumes once per frame or when its wait is
// over. Write one as a member function returning Routine and start it with
// Component::StartCoroutine; inside, co_await NextFrame{}, Seconds{s}, SecondsRealtime{s},
// Until{pred}, While{pred}, another Routine (runs it to completion, as part of this one)
// or a Coroutine handle (waits until that routine ends).
// Routines are lazy: nothing runs until they are started or awaited. Do not write them as
// capturing lambdas: the captures die with the lambda object, before the routine ends.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;        // the started chain this coroutine belongs to
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if any

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  [[nodiscard]] bool done() const { return !handle_ || handle_.done(); }
  [[nodiscard]] Handle handle() const { return handle_; }

  // co_await on a nested routine: it joins the awaiting chain and runs at once.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace trilane
