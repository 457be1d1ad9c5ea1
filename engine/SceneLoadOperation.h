#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace trilane {

// A background scene load: poll progress (0 to 1) and isDone, or add a completion action.
// An unknown scene gives an operation that is done at once with failed() set.
class SceneLoadOperation {
 public:
  explicit SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

  [[nodiscard]] const std::string& sceneName() const { return sceneName_; }
  [[nodiscard]] float progress() const { return progress_; }
  [[nodiscard]] bool isDone() const { return done_; }
  [[nodiscard]] bool failed() const { return failed_; }
  // Runs when the new scene is built and awake (at once if that has happened already).
  void OnCompleted(std::function<void()> action) {
    if (done_)
      action();
    else
      completed_.push_back(std::move(action));
  }

 private:
  friend class SceneManager;

  std::string sceneName_;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
  std::vector<std::function<void()>> completed_;
};

}  // namespace trilane
