#pragma once
#include "backends/web/WebSongPicker.h"
#include "platform/DeviceBridge.h"

namespace trilane {

// The phone classes' stand-ins in a browser: those of the desktop, except that asking the
// storage plug-in for its roots (the music browser opening) first lets the player pick
// their songs with the page's file picker; the picked files' folder is the root.
class WebDeviceBridge final : public DeviceBridge {
 public:
  WebDeviceBridge(DeviceBridge& desktop, WebSongPicker& picker) : desktop_(desktop), picker_(picker) {}

  Result<ObjectRef> NewObject(const std::string& className, const std::vector<Value>& args) override {
    return desktop_.NewObject(className, args);
  }
  Result<Value> CallStatic(const std::string& className, const std::string& method, const std::vector<Value>& args) override;
  Result<Value> Call(ObjectRef object, const std::string& method, const std::vector<Value>& args) override {
    return desktop_.Call(object, method, args);
  }
  Result<Value> GetStaticField(const std::string& className, const std::string& field) override {
    return desktop_.GetStaticField(className, field);
  }

 private:
  DeviceBridge& desktop_;
  WebSongPicker& picker_;
};

}  // namespace trilane
