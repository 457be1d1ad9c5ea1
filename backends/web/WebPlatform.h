#pragma once
#include <memory>
#include <string>

#include "backends/BackgroundOnsetAnalysis.h"
#include "backends/DesktopAnalyticsPlatform.h"
#include "backends/DesktopApplicationFacts.h"
#include "backends/DesktopDeviceBridge.h"
#include "backends/DesktopNotificationService.h"
#include "backends/DesktopPermissionService.h"
#include "backends/LocalFileSystem.h"
#include "backends/Mpg123Decoder.h"
#include "backends/SdlUrlOpener.h"
#include "backends/SimulatedAdNetwork.h"
#include "backends/SqlitePreferenceStore.h"
#include "backends/nrbf/NrbfSerializer.h"
#include "backends/web/WebHttpLoader.h"
#include "backends/web/WebNotifier.h"
#include "engine/Result.h"
#include "platform/Platform.h"

namespace trilane {

struct WebOptions {
  std::string dataDir = "/data";       // the data folder in the page's file system
  std::string assetsDir = "/assets";   // the packaged data, shipped with the page
  std::string contentUrl;              // the content server: the page's own folder
  AdFill adFill = AdFill::Always;
};

// The storage, network and application backends of the game in a browser, owned together:
// the data folder with its preference store, the browser's fetch for HTTP, the decoder and
// the onset analysis for imported songs on worker threads, the remote configuration, the
// simulated ad network and the reminders through the browser's notifications.
class WebPlatform {
 public:
  static constexpr char kPreferenceFileName[] = "preferences.db";

  [[nodiscard]] static Result<std::unique_ptr<WebPlatform>> Create(const WebOptions& options);

  void InstallInto(Platform& platform);
  // Whether work outside the game thread is under way (a transfer, a decode, an analysis).
  [[nodiscard]] bool WorkInFlight() const;
  [[nodiscard]] const DesktopApplicationFacts& app() const { return app_; }

 private:
  WebPlatform(DesktopApplicationFacts app, std::unique_ptr<SqlitePreferenceStore> prefs, const WebOptions& options);

  DesktopApplicationFacts app_;
  std::unique_ptr<SqlitePreferenceStore> prefs_;
  LocalFileSystem files_;
  NrbfSerializer serializer_;
  WebHttpLoader loader_;
  Mpg123Decoder decoder_;
  BackgroundOnsetAnalysis onsets_;
  DesktopAnalyticsPlatform analytics_;
  SimulatedAdNetwork ads_;
  WebNotifier notifier_;
  DesktopNotificationService notifications_;
  SdlUrlOpener urls_;
  DesktopDeviceBridge bridge_;
  DesktopPermissionService permissions_;
};

}  // namespace trilane
