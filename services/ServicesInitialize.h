#pragma once
#include "engine/Singleton.h"
#include "platform/AnalyticsPlatform.h"

namespace trilane {

// Checks at start-up that the analytics and remote-configuration service can run here,
// then starts the remote configuration: with its fetch when the service is available,
// with the defaults at once when it is not (or when the platform has none).
class ServicesInitialize : public Singleton<ServicesInitialize> {
 public:
  AnalyticsPlatform::DependencyStatus dependencyStatus = AnalyticsPlatform::DependencyStatus::UnavailableOther;

  [[nodiscard]] static const char* StatusName(AnalyticsPlatform::DependencyStatus status);

 protected:
  void Awake() override;

 private:
  void OnDependencies(AnalyticsPlatform::DependencyStatus status);
};

}  // namespace trilane
