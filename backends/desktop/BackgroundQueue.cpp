/*
 * Hands tasks from posting threads to a single worker, in posting order, through a deque guarded
 * by a mutex and a condition variable.
 */
#include "backends/desktop/BackgroundQueue.h"

namespace trilane {

BackgroundQueue::BackgroundQueue(std::function<void()> atThreadExit)
    : atThreadExit_(std::move(atThreadExit)), thread_([this] {
        Run();
        if (atThreadExit_) atThreadExit_();
      }) {}

BackgroundQueue::~BackgroundQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void BackgroundQueue::Post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void BackgroundQueue::Run() {
  while (true) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      // Tested before the queue is looked at, so waiting tasks are dropped at shutdown. The lock
      // ends with this block, so a running task may itself call Post.
      if (stopping_) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }
}

}  // namespace trilane
