#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/NotificationService.h"

namespace trilane {

class FileSystem;

// The notification service of a desktop install. The channels and every scheduled
// notification are kept in "notifications.json" in the data folder (replaced atomically
// on each change), so the schedule outlives the game; a notification is handed to
// `deliver` at the first Poll at or after its time, also when that time passed while the
// game was closed, and is then forgotten.
class DesktopNotificationService final : public NotificationService {
 public:
  static constexpr char kFileName[] = "notifications.json";

  using Clock = std::function<std::chrono::system_clock::time_point()>;
  using Deliver = std::function<void(const Notification&)>;

  // Reads the schedule kept in `dataFolder` (no trailing "/"); an unreadable file is
  // logged, kept aside as "notifications.json.bad", and the schedule starts empty.
  DesktopNotificationService(FileSystem& files, std::string dataFolder, Deliver deliver,
                             Clock clock = std::chrono::system_clock::now);

  void Initialize(const std::vector<Channel>& channels) override;
  void CancelAll() override;
  [[nodiscard]] std::unique_ptr<Notification> CreateNotification() override;
  // None when the schedule cannot be written: the notification is then not planned.
  PendingEntry* Schedule(const Notification& notification) override;
  [[nodiscard]] std::vector<PendingEntry> Pending() const override { return pending_; }
  void Poll() override;

  // One JSON line: channel, title, body and the local due time in ISO 8601.
  [[nodiscard]] static std::string ReminderLine(const PendingEntry& entry);

 private:
  void Load();
  bool Save();  // false (and logged) when the file could not be written
  void DeliverDue();

  FileSystem& files_;
  std::string path_;
  Deliver deliver_;
  Clock clock_;
  std::vector<Channel> channels_;
  std::vector<PendingEntry> pending_;
  bool flagsMayHaveChanged_ = false;  // a reschedule flag set after Schedule is written at the next Poll
};

}  // namespace trilane
