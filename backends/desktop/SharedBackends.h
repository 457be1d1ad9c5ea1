#pragma once
#include <string>
#include <vector>

#include "analysis/BackgroundOnsetAnalysis.h"
#include "backends/audio/Mpg123Decoder.h"
#include "backends/desktop/DesktopAnalyticsPlatform.h"
#include "backends/desktop/DesktopDeviceBridge.h"
#include "backends/desktop/DesktopNotificationService.h"
#include "backends/desktop/DesktopPermissionService.h"
#include "backends/desktop/LocalFileSystem.h"
#include "backends/simulated/SimulatedAdNetwork.h"
#include "backends/nrbf/NrbfSerializer.h"
#include "platform/Platform.h"

namespace trilane {

class ApplicationFacts;
class HttpLoader;

// The backends the game uses alike wherever it runs (the desktop, a browser): the file
// system, the save-file serializer, the decoder and onset analysis for imported songs, the
// analytics and remote configuration, the simulated ad network, the reminders, the phone
// classes' stand-ins and the storage permission. The loader, the preference store, the
// application facts and the URL opener are the platform's own.
class SharedBackends {
 public:
  struct Options {
    AdFill adFill = AdFill::Always;
    std::vector<std::string> storageRoots;  // the music browser's folders
    StorageAccess storageAccess = StorageAccess::Grant;
    DesktopNotificationService::Deliver showReminder;
  };

  SharedBackends(const ApplicationFacts& app, HttpLoader& loader, Options options);

  // Points the platform's entries for these backends at them.
  void InstallInto(Platform& platform);
  // Whether a song is being decoded or analysed on a worker thread.
  [[nodiscard]] bool IsBusy() const { return decoder_.IsBusy() || onsets_.IsBusy(); }
  [[nodiscard]] const DesktopNotificationService& notifications() const { return notifications_; }
  [[nodiscard]] DesktopPermissionService& permissions() { return permissions_; }
  [[nodiscard]] DesktopDeviceBridge& bridge() { return bridge_; }

 private:
  LocalFileSystem files_;
  NrbfSerializer serializer_;
  Mpg123Decoder decoder_;
  BackgroundOnsetAnalysis onsets_;
  DesktopAnalyticsPlatform analytics_;
  SimulatedAdNetwork ads_;
  DesktopNotificationService notifications_;
  DesktopDeviceBridge bridge_;
  DesktopPermissionService permissions_;
};

}  // namespace trilane
