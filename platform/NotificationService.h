#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace trilane {

// Local notifications: channels, then notifications scheduled for a local date and time.
class NotificationService {
 public:
  struct Channel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 0;
  };
  struct Notification {
    std::string title;
    std::string body;
    std::string group;  // carries the channel id
    std::chrono::system_clock::time_point deliveryTime;
    std::string smallIcon;
    std::string largeIcon;
    std::optional<int> badgeNumber;
  };
  struct PendingEntry {
    Notification notification;
    bool reschedule = false;
  };

  virtual ~NotificationService() = default;
  virtual void Initialize(const std::vector<Channel>& channels) = 0;  // before any other call
  virtual void CancelAll() = 0;
  [[nodiscard]] virtual std::unique_ptr<Notification> CreateNotification() = 0;  // may give none
  virtual PendingEntry* Schedule(const Notification& notification) = 0;
  [[nodiscard]] virtual std::vector<PendingEntry> Pending() const = 0;
};

}  // namespace trilane
