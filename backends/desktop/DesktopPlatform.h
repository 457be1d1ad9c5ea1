#pragma once
#include <memory>
#include <string>
#include <vector>

#include "backends/curl/CurlHttpLoader.h"
#include "backends/desktop/DesktopApplicationFacts.h"
#include "backends/desktop/DesktopNotifier.h"
#include "backends/desktop/DesktopPermissionService.h"
#include "backends/desktop/DesktopUrlOpener.h"
#include "backends/desktop/SharedBackends.h"
#include "backends/simulated/SimulatedAdNetwork.h"
#include "backends/store/SqlitePreferenceStore.h"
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
  [[nodiscard]] const DesktopNotificationService& notifications() const { return shared_.notifications(); }
  [[nodiscard]] DesktopPermissionService& permissions() { return shared_.permissions(); }

 private:
  DesktopPlatform(DesktopApplicationFacts app, std::unique_ptr<SqlitePreferenceStore> prefs, const DesktopOptions& options);

  DesktopApplicationFacts app_;
  std::unique_ptr<SqlitePreferenceStore> prefs_;
  CurlHttpLoader loader_;
  DesktopNotifier notifier_;
  SharedBackends shared_;
  DesktopUrlOpener urls_;
};

}  // namespace trilane
