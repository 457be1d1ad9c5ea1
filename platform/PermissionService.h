#pragma once
#include <functional>
#include <string>

namespace trilane {

// Runtime permissions (Android storage access). The request asks the user and answers later.
class PermissionService {
 public:
  virtual ~PermissionService() = default;
  [[nodiscard]] virtual bool HasPermission(const std::string& permission) const = 0;
  virtual void RequestPermission(const std::string& permission, std::function<void(bool granted)> answer) = 0;
};

}  // namespace trilane
