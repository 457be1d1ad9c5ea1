/*
 * Writes events to the log in admin mode, and asks the platform for its instance id when the
 * remote configuration ends loading.
 */
#include "services/AnalyticHelper.h"

#include "core/ConstraintsProperty.h"
#include "engine/Log.h"
#include "platform/AnalyticsPlatform.h"
#include "platform/Platform.h"
#include "services/RemoteConfig.h"

namespace trilane {

void AnalyticHelper::Awake() {
  Singleton::Awake();
  // Only the singleton in force listens, so a duplicate does not register Init again.
  if (!IsInstance()) return;
  if (RemoteConfig* config = RemoteConfig::instance()) config->onLoaded.AddListener(this, &AnalyticHelper::Init);
}

void AnalyticHelper::Init() {
  GetPlatform().analytics->GetAppInstanceId([](const std::string&) {});
}

void AnalyticHelper::LogEvent(const std::string& name, float /*valueToSum*/,
                              const std::map<std::string, std::string>& param) {
  if (!ConstraintsProperty::isAdmin) return;
  std::string line = "AnalyticsEvent: " + name;
  if (!param.empty()) {
    std::string entries;
    // std::map iterates in key order, so equal parameters give equal lines.
    for (const auto& [key, value] : param) entries += (entries.empty() ? "" : ", ") + key + ":\"" + value + "\"";
    line += " {" + entries + "}";
  }
  Log::Info(line);
}

}  // namespace trilane
