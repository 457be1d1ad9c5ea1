#pragma once
#include "platform/NotificationService.h"

namespace trilane {

// No notifications: none can be made, so none is scheduled or shown.
class NullNotificationService final : public NotificationService {
 public:
  void Initialize(const std::vector<Channel>&) override {}
  void CancelAll() override {}
  [[nodiscard]] std::unique_ptr<Notification> CreateNotification() override { return nullptr; }
  PendingEntry* Schedule(const Notification&) override { return nullptr; }
  [[nodiscard]] std::vector<PendingEntry> Pending() const override { return {}; }
  void Poll() override {}
};

}  // namespace trilane
