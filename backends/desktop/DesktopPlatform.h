#pragma once
#include <memory>
#include <string>
#include <vector>

#include "analysis/BackgroundOnsetAnalysis.h"
#include "backends/curl/CurlHttpLoader.h"
#include "backends/desktop/DesktopAnalyticsPlatform.h"
#include "backends/desktop/DesktopApplicationFacts.h"
#include "backends/desktop/DesktopDeviceBridge.h"
#include "backends/desktop/DesktopPermissionService.h"
#include "backends/desktop/DesktopNotificationService.h"
#include "backends/desktop/DesktopNotifier.h"
#include "backends/desktop/DesktopUrlOpener.h"
#include "backends/desktop/LocalFileSystem.h"
#include "backends/audio/Mpg123Decoder.h"
#include "backends/simulated/SimulatedAdNetwork.h"
#include "backends/store/SqlitePreferenceStore.h"
#include "backends/nrbf/NrbfSerializer.h"
#include "engine/Result.h"
#include "platform/Platform.h"

namespace trilane {

struct DesktopOptions {
  std::string dataDir;  // empty: the XDG data folder
  std::string contentUrl = DesktopApplicationFacts::kDefaultContentUrl;
  std::string assetsDir = DesktopApplicationFacts::DefaultAssetsFolder();
  AdFill adFill = AdFill::Always;  // what the simulated ad network can fill
  std::string storeUrl = DesktopApplicationFacts::kDefaultStoreUrl;
  std::vector<std::string> musicDirs;  // the music browser's storage roots; empty: the XDG music folder
  StorageAccess storageAccess = StorageAccess::Grant;
};

// The storage, network and application backends of a desktop run, owned together: the
// persistent folder (created when missing), the preference store in it, the file system,
// the save-file serializer, the curl loader, the decoder and onset analysis for imported
// songs, the analytics and remote-configuration service, the simulated ad network, and
// the reminders.
class DesktopPlatform {
 public:
  static constexpr char kPreferenceFileName[] = "preferences.db";

  // Fails with a text for the player when the options are wrong or the persistent folder
  // cannot be created or holds no usable store.
  [[nodiscard]] static Result<std::unique_ptr<DesktopPlatform>> Create(const DesktopOptions& options);

  // Points the platform's storage, loader, application, analysis and ads entries at these backends.
  void InstallInto(Platform& platform);

  [[nodiscard]] CurlHttpLoader& loader() { return loader_; }
  // Whether work outside the game thread is under way: a transfer, the decoding of a song
  // or its onset analysis. Runs that step frames faster than real time pace them meanwhile.
  [[nodiscard]] bool WorkInFlight() const;
  [[nodiscard]] const DesktopApplicationFacts& app() const { return app_; }
  [[nodiscard]] const DesktopNotificationService& notifications() const { return notifications_; }
  [[nodiscard]] DesktopPermissionService& permissions() { return permissions_; }

 private:
  DesktopPlatform(DesktopApplicationFacts app, std::unique_ptr<SqlitePreferenceStore> prefs, const DesktopOptions& options);

  DesktopApplicationFacts app_;
  std::unique_ptr<SqlitePreferenceStore> prefs_;
  LocalFileSystem files_;
  NrbfSerializer serializer_;
  CurlHttpLoader loader_;
  Mpg123Decoder decoder_;
  BackgroundOnsetAnalysis onsets_;
  DesktopAnalyticsPlatform analytics_;
  SimulatedAdNetwork ads_;
  DesktopNotifier notifier_;
  DesktopNotificationService notifications_;
  DesktopUrlOpener urls_;
  DesktopDeviceBridge bridge_;
  DesktopPermissionService permissions_;
};

}  // namespace trilane
