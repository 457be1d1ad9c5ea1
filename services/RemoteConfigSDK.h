#pragma once
#include "engine/Singleton.h"
#include "engine/ui/UIEvent.h"
#include "platform/AnalyticsPlatform.h"

namespace trilane {

class RemoteConfig;

// Fetches the remote values once at start-up, copies them into the configuration's fields
// by name, then marks itself loaded and tells its listeners. Whatever happens to the fetch
// (no service, a failure, a silent server), it ends loaded, with the defaults where nothing
// arrived: the boot waits on loaded().
class RemoteConfigSDK : public Singleton<RemoteConfig> {
 public:
  using LoadedHandler = UIEvent<>;

  LoadedHandler onLoaded;  // listeners bound to a component are skipped once it is gone
  int ForceUpdate = 0;

  [[nodiscard]] bool loaded() const { return loaded_; }

  // Fetches when the service is ready, else ends at once with the defaults.
  void InitRemoteConfig(bool isReady);
  void FetchDataAsync();
  void FetchComplete(AnalyticsPlatform::TaskOutcome fetchTask);
  void MergeLocalKeys(const AnalyticsPlatform::FetchInfo& info);
  // Tells the listeners and marks the configuration loaded, once per InitRemoteConfig; a
  // listener that fails is logged and the configuration is loaded all the same.
  void EndLoad(bool isNew);

 protected:
  // Copies the service's active values into the fields of the concrete configuration.
  virtual void MergeFields(const AnalyticsPlatform& service) = 0;

 private:
  void LogFetchStatus(const AnalyticsPlatform::FetchInfo& info, AnalyticsPlatform& service);

  bool loaded_ = false;
};

}  // namespace trilane
