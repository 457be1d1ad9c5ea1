#pragma once
#include <map>
#include <string>

#include "engine/Singleton.h"

namespace trilane {

// The game's event logger. Events go to the log, and only while the developer switch
// ConstraintsProperty::isAdmin is on; nothing is sent to the analytics service.
class AnalyticHelper : public Singleton<AnalyticHelper> {
 public:
  // Asks the service for the app instance id once the remote configuration has loaded.
  void Init();

  // "AnalyticsEvent: " + name, then the parameters as {key:"value", ...} when there are
  // any. `valueToSum` is not used.
  static void LogEvent(const std::string& name, float valueToSum = 1,
                       const std::map<std::string, std::string>& param = {});

 protected:
  void Awake() override;
};

}  // namespace trilane
