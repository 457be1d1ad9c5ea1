#pragma once
#include <set>
#include <vector>

#include "platform/NotificationService.h"

namespace trilane {

// A notification service for tests: it keeps what is scheduled and can refuse to make a
// notification (by the order of the requests, from 0).
class FakeNotificationService final : public NotificationService {
 public:
  std::set<int> refusedCreations;

  void Initialize(const std::vector<Channel>& channels) override { this->channels = channels; }
  void CancelAll() override {
    ++cancellations;
    pending.clear();
  }
  [[nodiscard]] std::unique_ptr<Notification> CreateNotification() override {
    if (refusedCreations.contains(creations++)) return nullptr;
    return std::make_unique<Notification>();
  }
  PendingEntry* Schedule(const Notification& notification) override {
    pending.push_back({notification, false});
    return &pending.back();
  }
  [[nodiscard]] std::vector<PendingEntry> Pending() const override { return pending; }
  void Poll() override {}

  std::vector<Channel> channels;
  std::vector<PendingEntry> pending;
  int cancellations = 0;
  int creations = 0;
};

}  // namespace trilane
