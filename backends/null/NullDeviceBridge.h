/*
 * Answers each bridge operation with a failed Result instead of reaching a device, so callers go
 * through their ordinary error path. The arguments are ignored.
 */
#pragma once
#include "platform/DeviceBridge.h"

namespace trilane {

// No device classes to reach: every object, call and field fails.
class NullDeviceBridge final : public DeviceBridge {
 public:
  Result<ObjectRef> NewObject(const std::string& className, const std::vector<Value>&) override {
    return Result<ObjectRef>::Failure(Refused(className));
  }
  Result<Value> CallStatic(const std::string& className, const std::string&, const std::vector<Value>&) override {
    return Result<Value>::Failure(Refused(className));
  }
  // A call on an object reports the method's name, the class being unknown here; the other
  // operations report the class.
  Result<Value> Call(ObjectRef, const std::string& method, const std::vector<Value>&) override {
    return Result<Value>::Failure(Refused(method));
  }
  Result<Value> GetStaticField(const std::string& className, const std::string&) override {
    return Result<Value>::Failure(Refused(className));
  }

 private:
  [[nodiscard]] static std::string Refused(const std::string& name) { return name + ": no device bridge on this platform"; }
};

}  // namespace trilane
