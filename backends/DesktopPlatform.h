#pragma once
#include <memory>
#include <string>
#include <vector>

#include "backends/CurlHttpLoader.h"
#include "backends/DesktopApplicationFacts.h"
#include "backends/DesktopNotifier.h"
#include "backends/DesktopPermissionService.h"
#include "backends/SharedBackends.h"
#include "backends/SimulatedAdNetwork.h"
#include "backends/SqlitePreferenceStore.h"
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
};

}  // namespace trilane
