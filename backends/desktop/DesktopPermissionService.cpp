/*
 * The one configured access answers for every permission, whatever its name, and only Ask with an
 * asker set defers to the player.
 */
#include "backends/desktop/DesktopPermissionService.h"

namespace trilane {

// Under Ask this stays false, even after a request was granted.
bool DesktopPermissionService::HasPermission(const std::string& /*permission*/) const {
  return access_ == StorageAccess::Grant;
}

void DesktopPermissionService::RequestPermission(const std::string& permission, std::function<void(bool)> answer) {
  if (access_ == StorageAccess::Ask && asker_) {
    asker_(permission, std::move(answer));
    return;
  }
  answer(access_ == StorageAccess::Grant);
}

}  // namespace trilane
