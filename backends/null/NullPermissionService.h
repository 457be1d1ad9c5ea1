#pragma once
#include "platform/PermissionService.h"

namespace trilane {

// No way to ask the player: every permission is refused, and a request is answered no at once.
class NullPermissionService final : public PermissionService {
 public:
  [[nodiscard]] bool HasPermission(const std::string&) const override { return false; }
  void RequestPermission(const std::string&, std::function<void(bool granted)> answer) override { answer(false); }
};

}  // namespace trilane
