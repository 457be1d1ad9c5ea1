#pragma once
#include <string>
#include <vector>

#include "backends/BackgroundOnsetAnalysis.h"
#include "backends/DesktopAnalyticsPlatform.h"
#include "backends/DesktopDeviceBridge.h"
#include "backends/DesktopNotificationService.h"
#include "backends/DesktopPermissionService.h"
#include "backends/LocalFileSystem.h"
#include "backends/Mpg123Decoder.h"
#include "backends/SdlUrlOpener.h"
#include "backends/SimulatedAdNetwork.h"
#include "backends/nrbf/NrbfSerializer.h"
#include "platform/Platform.h"

namespace trilane {

class ApplicationFacts;
class HttpLoader;

// The backends the game uses alike wherever it runs (the desktop, a browser): the file
// system, the save-file serializer, the decoder and onset analysis for imported songs, the
// analytics and remote configuration, the simulated ad network, the reminders, the URL
// opener, the phone classes' stand-ins and the storage permission. The loader, the
// preference store and the application facts are the platform's own.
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
  SdlUrlOpener urls_;
  DesktopDeviceBridge bridge_;
  DesktopPermissionService permissions_;
};

}  // namespace trilane
