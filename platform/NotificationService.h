#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace trilane {

// Local notifications: channels, then notifications scheduled for a local date and time.
// The service delivers a notification when its time comes, also after the game has been
// closed and started again, and forgets it once delivered.
class NotificationService {
 public:
  enum class ChannelStyle { Popup, Silent };
  enum class Privacy { Public, Private, Secret };
  struct Channel {
    std::string id;
    std::string name;
    std::string description;
    bool showsBadge = true;
    bool lights = false;
    bool vibrates = true;
    bool highPriority = false;
    ChannelStyle style = ChannelStyle::Popup;
    Privacy privacy = Privacy::Public;
    std::vector<int> vibrationPattern;  // milliseconds; empty: the device's own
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
    bool reschedule = false;  // scheduled again after the device restarts
  };

  virtual ~NotificationService() = default;
  // Registers the channels; must come before any other call.
  virtual void Initialize(const std::vector<Channel>& channels) = 0;
  // Cancels every scheduled notification of the app and forgets its pending entries.
  virtual void CancelAll() = 0;
  // A notification to fill in and schedule; none when the service cannot make one.
  [[nodiscard]] virtual std::unique_ptr<Notification> CreateNotification() = 0;
  // The pending entry of the scheduled notification (valid until the next call that
  // changes the schedule, for setting its reschedule flag); none when refused.
  virtual PendingEntry* Schedule(const Notification& notification) = 0;
  [[nodiscard]] virtual std::vector<PendingEntry> Pending() const = 0;
  // Once per frame: delivers what has fallen due.
  virtual void Poll() = 0;
};

}  // namespace trilane
