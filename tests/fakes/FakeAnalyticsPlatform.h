#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/AnalyticsPlatform.h"

namespace trilane {

// An analytics service for tests: the dependency status, the fetch's outcome and the remote
// values are set by the test; every answer comes at the next Poll.
class FakeAnalyticsPlatform final : public AnalyticsPlatform {
 public:
  DependencyStatus dependencyStatus = DependencyStatus::Available;
  TaskOutcome fetchOutcome = TaskOutcome::Completed;
  FetchInfo fetchInfo{FetchStatus::Success};
  std::map<std::string, std::string> values;  // what activation makes active
  std::string appInstanceId = "fake-instance";

  [[nodiscard]] int fetches() const { return fetches_; }
  [[nodiscard]] int instanceIdRequests() const { return instanceIdRequests_; }

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void FetchRemoteConfig(std::function<void(TaskOutcome)> done) override;
  [[nodiscard]] FetchInfo LastFetchInfo() const override { return fetchInfo; }
  void ActivateFetched() override { active_ = values; }
  [[nodiscard]] std::string RemoteString(const std::string& key) const override;
  void GetAppInstanceId(std::function<void(const std::string&)> done) override;
  void Poll(float deltaSeconds) override;

 private:
  std::vector<std::function<void()>> answers_;
  std::map<std::string, std::string> active_;
  int fetches_ = 0;
  int instanceIdRequests_ = 0;
};

}  // namespace trilane
