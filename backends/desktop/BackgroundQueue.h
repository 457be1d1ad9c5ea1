#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace trilane {

// Runs tasks one after another on a thread of its own, for work too long for a frame.
// Destroying the queue waits for the task that is running and drops those not started.
class BackgroundQueue {
 public:
  // `atThreadExit` runs last on the worker thread: libraries that keep state per thread
  // (SDL's error text) release it there.
  explicit BackgroundQueue(std::function<void()> atThreadExit = nullptr);
  ~BackgroundQueue();
  BackgroundQueue(const BackgroundQueue&) = delete;
  BackgroundQueue& operator=(const BackgroundQueue&) = delete;

  void Post(std::function<void()> task);

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::function<void()> atThreadExit_;
  std::thread thread_;  // last: it starts once the members above exist
};

}  // namespace trilane
