#pragma once
#include <string>

#include "engine/Component.h"
#include "platform/DeviceBridge.h"

namespace trilane {

// The device's storage plug-in, reached through the device bridge: it is handed the game's
// activity once, then tells the storage roots the game may read.
class NativeFolder : public Component {
 public:
  static constexpr char kActivityClass[] = "com.trilane.game.GameActivity";
  static constexpr char kPluginClass[] = "com.corvane.anative.MusicPlay";

  inline static NativeFolder* instance = nullptr;

  void InitInstance();
  // The absolute paths of the storage roots, separated by "|"; "" when the plug-in cannot say.
  [[nodiscard]] std::string AndroidSdCardPath() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  DeviceBridge::ObjectRef _activity;
  bool _ready = false;
};

}  // namespace trilane
