/*
 * Passes static calls on to the desktop bridge unchanged; a request for the storage roots calls
 * the song picker first and is then forwarded like the rest.
 */
#include "backends/web/WebDeviceBridge.h"

#include "backends/desktop/DesktopDeviceBridge.h"

namespace trilane {

Result<DeviceBridge::Value> WebDeviceBridge::CallStatic(const std::string& className, const std::string& method,
                                                         const std::vector<Value>& args) {
  if (className == DesktopDeviceBridge::kStorageClass && method == DesktopDeviceBridge::kStorageRootsMethod) picker_.Pick();
  return desktop_.CallStatic(className, method, args);
}

}  // namespace trilane
