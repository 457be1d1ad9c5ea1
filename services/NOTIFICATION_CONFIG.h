/*
 * Gives NotificationManager its fixed strings: an id, a name and a description for each of two
 * channels, and two icon names.
 */
#pragma once

namespace trilane {

// The reminders' channels and icon resources.
struct NOTIFICATION_CONFIG {
  // A notification names its channel by this id, so registration and sending must use the same
  // constant.
  static constexpr char MainChannel[] = "main_channel";
  static constexpr char MainChannelName[] = "Default Game Channel";
  static constexpr char MainChannelDescription[] = "Generic notifications";
  static constexpr char ReminderChannel[] = "reminder_channel";
  static constexpr char ReminderChannelName[] = "Reminder Channel";
  static constexpr char ReminderChannelDescription[] = "Reminder notifications";
  static constexpr char SmallNotificationName[] = "icon_small_notificator_icon";
  static constexpr char LargeNotificationName[] = "icon_large_notificator_icon";
};

}  // namespace trilane
