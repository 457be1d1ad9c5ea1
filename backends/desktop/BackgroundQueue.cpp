#include "backends/desktop/BackgroundQueue.h"

namespace trilane {

BackgroundQueue::BackgroundQueue(std::function<void()> atThreadExit)
    : atThreadExit_(std::move(atThreadExit)), thread_([this](const std::stop_token& stop) {
        Run(stop);
        if (atThreadExit_) atThreadExit_();
      }) {}

BackgroundQueue::~BackgroundQueue() {
  thread_.request_stop();
  thread_.join();
}

void BackgroundQueue::Post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void BackgroundQueue::Run(const std::stop_token& stop) {
  while (true) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, stop, [this] { return !tasks_.empty(); });
      if (stop.stop_requested()) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    task();
  }
}

}  // namespace trilane
