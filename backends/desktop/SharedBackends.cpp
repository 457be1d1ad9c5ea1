/*
 * Builds the backends that every platform shares and gives the platform plain pointers to them, so
 * this object must outlive their use.
 */
#include "backends/desktop/SharedBackends.h"

#include "platform/ApplicationFacts.h"

namespace trilane {

// The file system is declared before the analytics and the reminders that take it, so it is ready
// when they are built.
SharedBackends::SharedBackends(const ApplicationFacts& app, HttpLoader& loader, Options options)
    : analytics_(loader, files_, app.contentBaseUrl(), app.persistentDataPath()),
      ads_(options.adFill),
      notifications_(files_, app.persistentDataPath(), std::move(options.showReminder)),
      bridge_(std::move(options.storageRoots)),
      permissions_(options.storageAccess) {}

void SharedBackends::InstallInto(Platform& platform) {
  platform.files = &files_;
  platform.serializer = &serializer_;
  platform.decoder = &decoder_;
  platform.onsets = &onsets_;
  platform.ads = &ads_;
  platform.analytics = &analytics_;
  platform.notifications = &notifications_;
  platform.bridge = &bridge_;
  platform.permissions = &permissions_;
}

}  // namespace trilane
