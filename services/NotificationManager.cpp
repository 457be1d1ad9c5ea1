/*
 * Registers the channels in Awake and plans the reminders in Start, so the channels are known
 * before anything is scheduled on them. A mark kept by ConstraintsProperty records that a plan was
 * made, and later launches then leave the schedule alone. For each reminder DaysLater works out
 * the time and SendNotification hands it to the service; one success is enough to set the mark.
 */
#include "services/NotificationManager.h"

#include <ctime>
#include <vector>

#include "core/ConstraintsProperty.h"
#include "core/Facilities.h"
#include "platform/ApplicationFacts.h"
#include "platform/NotificationService.h"

namespace trilane {

namespace {

// `days` counts from the launch that makes the plan, not from the reminder before.
struct Reminder {
  int days;
  const char* body;
};
constexpr Reminder kReminders[] = {
    {1, "Hurry up! Let's clash monster"},
    {3, "Are u ready for the new mission?"},
    {6, "Enjoy music and effect"},
    {9, "So you think you're smooth?"},
    {12, "Beat and dance with me"},
};

NotificationService::Channel GameChannel(const char* id, const char* name, const char* description) {
  NotificationService::Channel channel;
  channel.id = id;
  channel.name = name;
  channel.description = description;
  return channel;  // badge, no lights, vibrates, normal priority, pop-up, public, no pattern
}

}  // namespace

void NotificationManager::Awake() { InitNotificationChannel(); }

void NotificationManager::Start() { CreatMainNotification(); }

void NotificationManager::InitNotificationChannel() {
  GetPlatform().notifications->Initialize({GameChannel(mainChannel, mainChannelName, mainChannelDescription),
                       GameChannel(reminderChannel, reminderChannelName, reminderChannelDescription)});
}

void NotificationManager::CreatMainNotification() {
  const std::string title = App().productName();
  if (ConstraintsProperty::GetNotification()) return;
  // Clears what is still scheduled, so the new plan does not stand beside an older one.
  GetPlatform().notifications->CancelAll();
  bool anyScheduled = false;
  // `|=` always evaluates its right side, so each reminder is sent whether or not an earlier one
  // succeeded.
  for (const Reminder& reminder : kReminders)
    anyScheduled |= SendNotification(title, reminder.body, DaysLater(now(), reminder.days), std::nullopt, true,
                                     mainChannel, smallNotificationName, largeNotificationName);
  // Only a schedule that took marks the reminders done, so a refusing service tries again
  // at the next launch.
  if (anyScheduled) ConstraintsProperty::SetNotification();
}

bool NotificationManager::SendNotification(const std::string& title, const std::string& body,
                                           std::chrono::system_clock::time_point deliveryTime,
                                           std::optional<int> badgeNumber, bool reschedule,
                                           const std::string& channelId, const std::string& smallIcon,
                                           const std::string& largeIcon) {
  NotificationService& service = *GetPlatform().notifications;
  const std::unique_ptr<NotificationService::Notification> notification = service.CreateNotification();
  if (!notification) return false;
  notification->title = title;
  notification->body = body;
  // An empty channel id falls back to the main channel.
  notification->group = channelId.empty() ? mainChannel : channelId;
  notification->deliveryTime = deliveryTime;
  notification->smallIcon = smallIcon;
  notification->largeIcon = largeIcon;
  if (badgeNumber) notification->badgeNumber = badgeNumber;
  NotificationService::PendingEntry* entry = service.Schedule(*notification);
  if (!entry) return false;
  // The flag sits on the pending entry, which exists only once the service has accepted the
  // notification.
  entry->reschedule = reschedule;
  return true;
}

std::chrono::system_clock::time_point NotificationManager::DaysLater(std::chrono::system_clock::time_point from,
                                                                     int days) {
  const std::time_t start = std::chrono::system_clock::to_time_t(from);
  std::tm local{};
  localtime_r(&start, &local);
  // The day may run past the month's end, as mktime normalises it: 30 January plus 3 gives day 33,
  // which becomes 2 February. Adding 24-hour steps instead would move the hour when summer time
  // starts or ends in between.
  local.tm_mday += days;
  local.tm_isdst = -1;  // whatever summer time says on that day
  const auto sameTime = std::chrono::system_clock::from_time_t(std::mktime(&local));
  return sameTime + (from - std::chrono::system_clock::from_time_t(start));  // keep the fraction of a second
}

}  // namespace trilane
