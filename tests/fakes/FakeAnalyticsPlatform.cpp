/*
 * Requests only queue a callback, and Poll runs the queue. The callbacks read the test's settings
 * when they run, so a value changed between the request and Poll is the one delivered.
 */
#include "tests/fakes/FakeAnalyticsPlatform.h"

namespace trilane {

void FakeAnalyticsPlatform::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  answers_.push_back([this, done = std::move(done)] { done(dependencyStatus); });
}

void FakeAnalyticsPlatform::FetchRemoteConfig(std::function<void(TaskOutcome)> done) {
  ++fetches_;
  answers_.push_back([this, done = std::move(done)] { done(fetchOutcome); });
}

std::string FakeAnalyticsPlatform::RemoteString(const std::string& key) const {
  const auto found = active_.find(key);
  return found == active_.end() ? "" : found->second;
}

void FakeAnalyticsPlatform::GetAppInstanceId(std::function<void(const std::string&)> done) {
  ++instanceIdRequests_;
  answers_.push_back([this, done = std::move(done)] { done(appInstanceId); });
}

void FakeAnalyticsPlatform::Poll(float /*deltaSeconds*/) {
  std::vector<std::function<void()>> answers;
  // Emptying the queue first lets a callback make a new request, which waits for the next Poll.
  answers.swap(answers_);
  for (const auto& answer : answers) answer();
}

}  // namespace trilane
