#pragma once
#include <memory>
#include <string>

#include "backends/desktop/DesktopApplicationFacts.h"
#include "backends/desktop/SharedBackends.h"
#include "backends/simulated/SimulatedAdNetwork.h"
#include "backends/store/SqlitePreferenceStore.h"
#include "backends/web/WebDeviceBridge.h"
#include "backends/web/WebHaptics.h"
#include "backends/web/WebHttpLoader.h"
#include "backends/web/WebNotifier.h"
#include "backends/web/WebSongPicker.h"
#include "backends/web/WebUrlOpener.h"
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
// simulated ad network, the reminders through the browser's notifications, the page's
// file picker for the player's own songs, and the phone's vibration.
class WebPlatform {
 public:
  static constexpr char kPreferenceFileName[] = "preferences.db";
  // Where the songs the player picks are kept, in the data folder.
  static constexpr char kPickedSongsFolder[] = "MySongs";

  [[nodiscard]] static Result<std::unique_ptr<WebPlatform>> Create(const WebOptions& options);

  void InstallInto(Platform& platform);
  // The phone's vibration for the selection tick, in place of the desktop's controller rumble
  // that a run with a window installs with its outputs.
  void InstallHapticsInto(Platform& platform) { platform.haptics = &haptics_; }
  // Whether work outside the game thread is under way (a transfer, a decode, an analysis).
  [[nodiscard]] bool WorkInFlight() const;
  [[nodiscard]] const DesktopApplicationFacts& app() const { return app_; }

 private:
  WebPlatform(DesktopApplicationFacts app, std::unique_ptr<SqlitePreferenceStore> prefs, const WebOptions& options);

  DesktopApplicationFacts app_;
  std::unique_ptr<SqlitePreferenceStore> prefs_;
  WebHttpLoader loader_;
  WebNotifier notifier_;
  SharedBackends shared_;
  WebSongPicker picker_;
  WebDeviceBridge bridge_;
  WebUrlOpener urls_;
  WebHaptics haptics_;
};

}  // namespace trilane
