/*
 * Runs the service's dependency check once the singleton wakes and hands the outcome to the remote
 * configuration. Awake starts the check, and its callback leads to OnDependencies, which keeps the
 * status and reduces it to available or not. A bad status still reaches InitRemoteConfig, because
 * the boot waits for the configuration to end loaded.
 */
#include "services/ServicesInitialize.h"

#include <string>

#include "engine/Log.h"
#include "engine/WeakRef.h"
#include "platform/Platform.h"
#include "services/RemoteConfig.h"

namespace trilane {

const char* ServicesInitialize::StatusName(AnalyticsPlatform::DependencyStatus status) {
  using S = AnalyticsPlatform::DependencyStatus;
  switch (status) {
    case S::Available: return "Available";
    case S::UnavailableDisabled: return "UnavailableDisabled";
    case S::UnavailableInvalid: return "UnavailableInvalid";
    case S::UnavailableMissing: return "UnavailableMissing";
    case S::UnavailablePermission: return "UnavailablePermission";
    case S::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case S::UnavailableUpdating: return "UnavailableUpdating";
    case S::UnavailableOther: break;
  }
  return "UnavailableOther";
}

void ServicesInitialize::Awake() {
  Singleton::Awake();
  // An object that is not the singleton's instance starts no check of its own.
  if (!IsInstance()) return;
  AnalyticsPlatform* service = GetPlatform().analytics;
  // The answer may come after this component is gone; the weak reference then gives null and the
  // status is dropped.
  const WeakRef<ServicesInitialize> self(this);
  service->CheckAndFixDependencies([self](AnalyticsPlatform::DependencyStatus status) {
    if (ServicesInitialize* services = self.Get()) services->OnDependencies(status);
  });
}

void ServicesInitialize::OnDependencies(AnalyticsPlatform::DependencyStatus status) {
  dependencyStatus = status;
  const bool available = status == AnalyticsPlatform::DependencyStatus::Available;
  if (!available) Log::Error(std::string("Could not resolve all services dependencies: ") + StatusName(status));
  if (RemoteConfig* config = RemoteConfig::instance()) config->InitRemoteConfig(available);
}

}  // namespace trilane
