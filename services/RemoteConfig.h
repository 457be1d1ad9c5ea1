#pragma once
#include "engine/JsonRecord.h"
#include "services/InterAdConfigs.h"
#include "services/RemoteConfigSDK.h"

namespace trilane {

// The game's remote values. Each public field is filled from the remote key of its name;
// the field table below is the whole list.
class RemoteConfig : public RemoteConfigSDK {
 public:
  InterAdConfigs Inter_Ad_Configs;
  int Minor = 10;

 protected:
  void MergeFields(const AnalyticsPlatform& service) override;
};

TRILANE_JSON_FIELDS(RemoteConfig, ForceUpdate, Inter_Ad_Configs, Minor);

}  // namespace trilane
