/*
 * Keeps reminders in memory and mirrors them, together with the channels, in a JSON file so that
 * they outlast the process. The constructor loads the file, each change rewrites it whole, and
 * Poll hands due reminders to deliver_ and saves the rest. Schedule returns a pointer into
 * pending_ through which the caller can still alter the entry; the next Poll saves such changes. A
 * later Schedule, CancelAll or delivery can invalidate that pointer.
 */
#include "backends/desktop/DesktopNotificationService.h"

#include <algorithm>
#include <ctime>

#include "engine/Log.h"
#include "platform/FileSystem.h"
#include "platform/Json.h"

namespace trilane {

namespace {

using SystemClock = std::chrono::system_clock;

std::int64_t UnixMs(SystemClock::time_point at) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
}

// "2026-03-21T19:30:00+01:00": the local time with its offset from UTC.
std::string LocalIso8601(SystemClock::time_point at) {
  const std::time_t seconds = SystemClock::to_time_t(at);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[40];
  // The %z field comes out as "+0100"; the insert below puts a colon before the last two digits to
  // make "+01:00".
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
  std::string iso = text;
  if (iso.size() >= 5) iso.insert(iso.size() - 2, ":");
  return iso;
}

JsonValue ChannelJson(const NotificationService::Channel& c) {
  return {{"id", c.id},
          {"name", c.name},
          {"description", c.description},
          {"showsBadge", c.showsBadge},
          {"lights", c.lights},
          {"vibrates", c.vibrates},
          {"highPriority", c.highPriority},
          {"style", c.style == NotificationService::ChannelStyle::Popup ? "popup" : "silent"},
          {"privacy", c.privacy == NotificationService::Privacy::Public    ? "public"
                      : c.privacy == NotificationService::Privacy::Private ? "private"
                                                                           : "secret"},
          {"vibrationPattern", c.vibrationPattern}};
}

JsonValue EntryJson(const NotificationService::PendingEntry& entry) {
  const NotificationService::Notification& n = entry.notification;
  // "due" is for human readers. EntryFrom reads "dueUnixMs" instead, which does not depend on the
  // time zone; anything finer than a millisecond is lost.
  JsonValue json = {{"channel", n.group},         {"title", n.title},
                    {"body", n.body},             {"due", LocalIso8601(n.deliveryTime)},
                    {"dueUnixMs", UnixMs(n.deliveryTime)}, {"smallIcon", n.smallIcon},
                    {"largeIcon", n.largeIcon},   {"reschedule", entry.reschedule}};
  // A reminder without a badge number is written as null, which EntryFrom reads back as no badge.
  json["badgeNumber"] = n.badgeNumber ? JsonValue(*n.badgeNumber) : JsonValue();
  return json;
}

NotificationService::PendingEntry EntryFrom(const JsonValue& json) {
  NotificationService::PendingEntry entry;
  NotificationService::Notification& n = entry.notification;
  // at() throws when a member is missing, so an entry lacking its channel, title, body or due time
  // makes Load reject the file. The members read with value() fall back to a default when absent.
  n.group = json.at("channel").get<std::string>();
  n.title = json.at("title").get<std::string>();
  n.body = json.at("body").get<std::string>();
  n.deliveryTime = SystemClock::time_point(std::chrono::milliseconds(json.at("dueUnixMs").get<std::int64_t>()));
  n.smallIcon = json.value("smallIcon", "");
  n.largeIcon = json.value("largeIcon", "");
  if (json.contains("badgeNumber") && json.at("badgeNumber").is_number_integer())
    n.badgeNumber = json.at("badgeNumber").get<int>();
  entry.reschedule = json.value("reschedule", false);
  return entry;
}

}  // namespace

DesktopNotificationService::DesktopNotificationService(FileSystem& files, std::string dataFolder, Deliver deliver,
                                                       Clock clock)
    : files_(files), path_(std::move(dataFolder) + "/" + kFileName), deliver_(std::move(deliver)), clock_(std::move(clock)) {
  Load();
}

void DesktopNotificationService::Load() {
  // No file is the normal state of a first start. Without this return it would be logged as an
  // unreadable schedule.
  if (!files_.FileExists(path_)) return;
  const Result<std::string> text = files_.ReadFile(path_);
  std::string problem = text.ok() ? "" : text.error();
  if (text.ok()) {
    const Result<JsonValue> document = ParseJson(text.value());
    try {
      // Thrown into the handler below so that broken JSON and a broken entry are treated alike.
      if (!document.ok()) throw std::runtime_error(document.error());
      // Only reminders are restored; the channels come from Initialize.
      for (const JsonValue& entry : document.value().at("reminders")) pending_.push_back(EntryFrom(entry));
    } catch (const std::exception& failure) {
      problem = failure.what();
      // Drops the entries read before the bad one too: if the third is broken, the first two go as
      // well. The text is copied to a ".bad" file because the next Save overwrites the original.
      pending_.clear();
      (void)files_.WriteFile(path_ + ".bad", text.value());
    }
  }
  if (!problem.empty()) Log::Error("The reminder schedule " + path_ + " is unreadable, starting a new one: " + problem);
}

// Logs a failed write and also returns it. Schedule is the one caller that acts on the result; the
// others keep their change in memory.
bool DesktopNotificationService::Save() {
  JsonValue document = {{"channels", JsonValue::array()}, {"reminders", JsonValue::array()}};
  for (const Channel& channel : channels_) document["channels"].push_back(ChannelJson(channel));
  for (const PendingEntry& entry : pending_) document["reminders"].push_back(EntryJson(entry));
  const Status written = files_.WriteFile(path_, document.dump(2) + "\n");
  if (!written.ok()) Log::Error("Cannot keep the reminder schedule: " + written.error());
  return written.ok();
}

void DesktopNotificationService::Initialize(const std::vector<Channel>& channels) {
  channels_ = channels;
  Save();
}

void DesktopNotificationService::CancelAll() {
  pending_.clear();
  Save();
}

std::unique_ptr<NotificationService::Notification> DesktopNotificationService::CreateNotification() {
  return std::make_unique<Notification>();
}

NotificationService::PendingEntry* DesktopNotificationService::Schedule(const Notification& notification) {
  pending_.push_back({notification, false});
  if (!Save()) {
    // A reminder that is not on disk would never be shown: the caller must know.
    pending_.pop_back();
    return nullptr;
  }
  // The caller gets the pointer after the save above, so whatever it sets through it is not on
  // disk yet. This flag makes the next Poll write the file once more.
  flagsMayHaveChanged_ = true;
  return &pending_.back();
}

void DesktopNotificationService::Poll() {
  if (flagsMayHaveChanged_) {
    flagsMayHaveChanged_ = false;
    Save();
  }
  DeliverDue();
}

void DesktopNotificationService::DeliverDue() {
  // The clock is read once for both passes, so no entry can become due between the test and the
  // loop. A delivery time equal to now counts as due.
  const SystemClock::time_point now = clock_();
  const auto due = [now](const PendingEntry& entry) { return entry.notification.deliveryTime <= now; };
  // Leaves early so that the file is not rewritten at each Poll.
  if (std::none_of(pending_.begin(), pending_.end(), due)) return;
  std::vector<PendingEntry> kept;
  // Entries not yet due keep their order. The deliver_ callback must not call Schedule or
  // CancelAll, which would change pending_ under this loop.
  for (PendingEntry& entry : pending_) {
    if (due(entry))
      deliver_(entry.notification);
    else
      kept.push_back(std::move(entry));
  }
  pending_ = std::move(kept);
  // Saved after delivering: if the process dies in between, the reminder is still in the file and
  // is shown again at the next start rather than lost.
  Save();
}

std::string DesktopNotificationService::ReminderLine(const PendingEntry& entry) {
  const Notification& n = entry.notification;
  const JsonValue line = {{"channel", n.group}, {"title", n.title}, {"body", n.body}, {"due", LocalIso8601(n.deliveryTime)}};
  // dump() without an indent stays on one line, since line breaks inside the title or body are
  // escaped.
  return line.dump();
}

}  // namespace trilane
