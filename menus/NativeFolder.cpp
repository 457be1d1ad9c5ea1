/*
 * Hands the game's current activity to the storage plug-in once, on waking, and later asks the
 * same plug-in for the storage roots. `_ready` links the two steps: it turns true only after the
 * activity was found and accepted, and until then the roots are answered with an empty string.
 */
#include "menus/NativeFolder.h"

#include "engine/Log.h"
#include "platform/Platform.h"

namespace trilane {

void NativeFolder::Awake() {
  instance = this;
  InitInstance();
}

void NativeFolder::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void NativeFolder::InitInstance() {
  DeviceBridge* bridge = GetPlatform().bridge;
  Result<DeviceBridge::Value> activity = bridge->GetStaticField(kActivityClass, "currentActivity");
  // A call can succeed and still hold another kind of value, so the type is checked before
  // std::get.
  if (!activity || !std::holds_alternative<DeviceBridge::ObjectRef>(activity.value())) {
    Log::Error("NativeFolder: no current activity");
    return;
  }
  _activity = std::get<DeviceBridge::ObjectRef>(activity.value());
  Result<DeviceBridge::Value> set = bridge->CallStatic(kPluginClass, "SetContext", {_activity});
  if (!set) {
    Log::Error("NativeFolder: " + set.error());
    return;
  }
  _ready = true;
}

std::string NativeFolder::AndroidSdCardPath() const {
  DeviceBridge* bridge = GetPlatform().bridge;
  if (!_ready) return "";
  Result<DeviceBridge::Value> roots = bridge->CallStatic(kPluginClass, "onSuperpoweredSDCardDir", {});
  if (!roots || !std::holds_alternative<std::string>(roots.value())) {
    Log::Error("NativeFolder: no storage roots");
    return "";
  }
  return std::get<std::string>(roots.value());
}

}  // namespace trilane
