#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "services/NOTIFICATION_CONFIG.h"

namespace trilane {

// Plans the game's five reminders on the first launch after installation, one, three, six,
// nine and twelve days later at the time of day of that launch, and never again once
// one of them is scheduled. The two channels are registered at every launch.
class NotificationManager : public Component {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  static constexpr const char* mainChannel = NOTIFICATION_CONFIG::MainChannel;
  static constexpr const char* mainChannelName = NOTIFICATION_CONFIG::MainChannelName;
  static constexpr const char* mainChannelDescription = NOTIFICATION_CONFIG::MainChannelDescription;
  static constexpr const char* reminderChannel = NOTIFICATION_CONFIG::ReminderChannel;
  static constexpr const char* reminderChannelName = NOTIFICATION_CONFIG::ReminderChannelName;
  static constexpr const char* reminderChannelDescription = NOTIFICATION_CONFIG::ReminderChannelDescription;
  static constexpr const char* smallNotificationName = NOTIFICATION_CONFIG::SmallNotificationName;
  static constexpr const char* largeNotificationName = NOTIFICATION_CONFIG::LargeNotificationName;

  Clock now = std::chrono::system_clock::now;  // the device's clock (tests set their own)

  void InitNotificationChannel();
  void CreatMainNotification();
  // Schedules one notification; false when the service made none or refused it.
  bool SendNotification(const std::string& title, const std::string& body,
                        std::chrono::system_clock::time_point deliveryTime, std::optional<int> badgeNumber,
                        bool reschedule, const std::string& channelId, const std::string& smallIcon,
                        const std::string& largeIcon);

  // The same local time of day `days` calendar days after `from` (a change to or from
  // summer time in between does not move it).
  [[nodiscard]] static std::chrono::system_clock::time_point DaysLater(std::chrono::system_clock::time_point from,
                                                                       int days);

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace trilane
