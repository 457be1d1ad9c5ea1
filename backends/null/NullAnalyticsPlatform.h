#pragma once
#include "platform/AnalyticsPlatform.h"

namespace trilane {

// No analytics service: its dependencies are missing, so the game never fetches from it
// and keeps its remote configuration's defaults.
class NullAnalyticsPlatform final : public AnalyticsPlatform {
 public:
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override {
    done(DependencyStatus::UnavailableMissing);
  }
  void FetchRemoteConfig(std::function<void(TaskOutcome)> done) override { done(TaskOutcome::Faulted); }
  [[nodiscard]] FetchInfo LastFetchInfo() const override { return {}; }
  void ActivateFetched() override {}
  [[nodiscard]] std::string RemoteString(const std::string&) const override { return {}; }
  void GetAppInstanceId(std::function<void(const std::string&)> done) override { done({}); }
  void Poll(float) override {}
};

}  // namespace trilane
