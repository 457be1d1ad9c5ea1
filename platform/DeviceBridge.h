#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/Result.h"

namespace trilane {

// The bridge to the device's own classes (Java classes on Android; desktop stand-ins that
// answer for the same class names elsewhere): create objects, call methods, read statics.
class DeviceBridge {
 public:
  struct ObjectRef {
    std::int64_t id = 0;
    bool operator==(const ObjectRef&) const = default;
  };
  using Value = std::variant<std::monostate, bool, std::int64_t, double, std::string, ObjectRef>;

  virtual ~DeviceBridge() = default;
  virtual Result<ObjectRef> NewObject(const std::string& className, const std::vector<Value>& args) = 0;
  virtual Result<Value> CallStatic(const std::string& className, const std::string& method, const std::vector<Value>& args) = 0;
  virtual Result<Value> Call(ObjectRef object, const std::string& method, const std::vector<Value>& args) = 0;
  virtual Result<Value> GetStaticField(const std::string& className, const std::string& field) = 0;
};

}  // namespace trilane
