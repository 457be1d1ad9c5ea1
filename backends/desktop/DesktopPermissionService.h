#pragma once
#include <functional>
#include <string>

#include "platform/PermissionService.h"

namespace trilane {

enum class StorageAccess { Grant, Deny, Ask };

// The desktop's runtime permissions: granted, refused, or asked each time through a
// question the game shows (`asker`), and never remembered, as a phone user who answers
// "only this time" would.
class DesktopPermissionService final : public PermissionService {
 public:
  using Asker = std::function<void(const std::string& permission, std::function<void(bool granted)> answer)>;

  explicit DesktopPermissionService(StorageAccess access) : access_(access) {}

  // How the question is put to the player; without one, asking refuses.
  void SetAsker(Asker asker) { asker_ = std::move(asker); }

  [[nodiscard]] bool HasPermission(const std::string& permission) const override;
  void RequestPermission(const std::string& permission, std::function<void(bool granted)> answer) override;

 private:
  StorageAccess access_;
  Asker asker_;
};

}  // namespace trilane
