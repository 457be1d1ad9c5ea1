/*
 * Checks how the game plans its reminders on a first launch, keeps them in a file and shows them
 * when they fall due. A launch is played by building a world with the notification manager and
 * stepping it against either the desktop service, which writes a real schedule file, or a fake
 * that can refuse reminders. Two settable clocks drive the tests: firstLaunch is the manager's
 * time and now is the desktop service's. A preference flag records that planning succeeded, and
 * together with the file it carries the state from one launch to the next. The expected times are
 * those of Berlin, so the zone must be set before any local time is worked out.
 */
#include "services/NotificationManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "backends/desktop/DesktopNotificationService.h"
#include "tests/fakes/FakeNotificationService.h"
#include "core/StringUtility.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/Json.h"
#include "platform/PreferenceStore.h"
#include "scenes/ServiceObjects.h"
#include "tests/support/CoreFixture.h"

namespace trilane {
namespace {

using Clock = std::chrono::system_clock;

// Runs a test in a time zone with summer time (it starts on 29 March 2026 and ends on
// 25 October 2026), restoring the machine's zone after.
class BerlinTime {
 public:
  // TZ belongs to the whole process, and tzset makes the C library read the new value. Child
  // processes started meanwhile inherit it too.
  BerlinTime() {
    if (const char* tz = std::getenv("TZ")) previous_ = tz;
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
  }
  ~BerlinTime() {
    if (previous_.empty())
      unsetenv("TZ");
    else
      setenv("TZ", previous_.c_str(), 1);
    tzset();
  }

 private:
  std::string previous_;
};

// Turns a wall-clock time in the process's current zone into a time point, so BerlinTime has to be
// alive. With tm_isdst at -1, mktime itself decides on summer time: 19:30 is 18:30 UTC on 20 March
// 2026 but 17:30 UTC on 29 March.
Clock::time_point Local(int year, int month, int day, int hour, int minute) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_isdst = -1;
  return Clock::from_time_t(std::mktime(&local));
}

// Takes the due time from the line the service prints for a reminder, so the tests compare the
// printed local time with its offset.
std::string Due(const NotificationService::PendingEntry& entry) {
  return JsonValue::parse(DesktopNotificationService::ReminderLine(entry))["due"].get<std::string>();
}

// Adds the Berlin zone, the two clocks and a repeatable launch to the core fixture. Services are
// created by each test, so a test can end one and open another on the same folder, as a restart of
// the game would.
class Reminders : public CoreFixture {
 protected:
  // Must stay above firstLaunch, whose initializer already reads the process's time zone.
  BerlinTime zone;
  Clock::time_point firstLaunch = Local(2026, 3, 20, 19, 30);

  // One launch of the game: the loading scene's manager, created, then started.
  void Launch(NotificationService& service) {
    // Starts from a copy of the platform in force and swaps the notification service alone, so the
    // preferences read by Flag remain the fixture's.
    Platform p = GetPlatform();
    p.notifications = &service;
    ScopedPlatform installed(p);
    World world;
    world.Build([&] {
      GameObject* holder = BuildNotificationManager(world);
      // The clock is replaced while the world is still being built, before the first step. It
      // reads firstLaunch at the moment it is called, so a test moves the launch by changing that
      // member beforehand.
      holder->GetComponent<NotificationManager>()->now = [this] { return firstLaunch; };
    });
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
  }
  [[nodiscard]] int Flag() const { return prefs.GetInt(StringUtility::PlayerPerfabsSetNotifycation); }
  // Returns an empty string when the file does not exist, as the stream then has nothing to copy.
  [[nodiscard]] std::string File() const {
    std::ifstream in(folder / DesktopNotificationService::kFileName);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The service keeps the shown pointer and this, so the vector and the fixture must outlive it.
  // Because the clock lambda reads now on each call, changing now also moves the time of services
  // already created.
  DesktopNotificationService Desktop(std::vector<std::string>* shown = nullptr) {
    return DesktopNotificationService(
        files, folder.path(),
        [shown](const NotificationService::Notification& n) {
          if (shown) shown->push_back(n.body);
        },
        [this] { return now; });
  }
  // Copied from firstLaunch once, at construction; changing either clock later leaves the other
  // where it was.
  Clock::time_point now = firstLaunch;
};

TEST_F(Reminders, TheFirstLaunchPlansFiveRemindersAtItsTimeOfDayThroughSummerTime) {
  DesktopNotificationService service = Desktop();
  Launch(service);
  const std::vector<NotificationService::PendingEntry> pending = service.Pending();
  struct Expected {
    const char* due;
    const char* body;
  };
  // The reminders fall 1, 3, 6, 9 and 12 days after 20 March. The hour stays 19:30 throughout
  // while the offset moves from +01:00 to +02:00, so the fourth comes an hour sooner than nine
  // times 24 hours.
  const Expected expected[] = {
      {"2026-03-21T19:30:00+01:00", "Hurry up! Let's clash monster"},
      {"2026-03-23T19:30:00+01:00", "Are u ready for the new mission?"},
      {"2026-03-26T19:30:00+01:00", "Enjoy music and effect"},
      {"2026-03-29T19:30:00+02:00", "So you think you're smooth?"},  // summer time began that night
      {"2026-04-01T19:30:00+02:00", "Beat and dance with me"},
  };
  // Asserted, not just expected, because the loop indexes expected by the number of pending
  // reminders.
  ASSERT_EQ(pending.size(), std::size(expected));
  for (size_t i = 0; i < pending.size(); ++i) {
    EXPECT_EQ(Due(pending[i]), expected[i].due);
    EXPECT_EQ(pending[i].notification.body, expected[i].body);
    EXPECT_EQ(pending[i].notification.title, app.productName());
    EXPECT_EQ(pending[i].notification.group, "main_channel");
    EXPECT_EQ(pending[i].notification.smallIcon, "icon_small_notificator_icon");
    EXPECT_EQ(pending[i].notification.largeIcon, "icon_large_notificator_icon");
    EXPECT_FALSE(pending[i].notification.badgeNumber.has_value());
    EXPECT_TRUE(pending[i].reschedule);
  }
  EXPECT_EQ(Flag(), 1);

  // Pending shows the service's memory; this part checks that the same plan also reached the file.
  const JsonValue kept = JsonValue::parse(File());
  ASSERT_EQ(kept["channels"].size(), 2u);
  EXPECT_EQ(kept["channels"][0]["id"], "main_channel");
  EXPECT_EQ(kept["channels"][0]["name"], "Default Game Channel");
  EXPECT_EQ(kept["channels"][1]["id"], "reminder_channel");
  EXPECT_EQ(kept["channels"][1]["description"], "Reminder notifications");
  EXPECT_EQ(kept["reminders"].size(), 5u);
  EXPECT_EQ(kept["reminders"][4]["reschedule"], true);
}

TEST_F(Reminders, ASecondLaunchLeavesTheScheduleAsItWas) {
  {
    DesktopNotificationService first = Desktop();
    Launch(first);
  }
  const std::string before = File();
  // 30 hours on is 01:30 on 22 March. Planning again would move the reminders to that hour, so an
  // unchanged file proves that the plan was left alone.
  firstLaunch += std::chrono::hours(30);
  // The first service is gone by now, so the five reminders found here can come from nowhere but
  // the file.
  DesktopNotificationService second = Desktop();
  Launch(second);
  EXPECT_EQ(File(), before);
  EXPECT_EQ(second.Pending().size(), 5u);
}

TEST_F(Reminders, OnlyAScheduleThatTookMarksTheRemindersDone) {
  struct Case {
    std::set<int> refused;
    size_t scheduled;
    int flag;
  };
  // One refusal out of five still counts as planned, while five refusals leave the flag at 0. The
  // preferences are cleared for each case, since the flag set by the first would keep the second
  // from planning at all.
  for (const Case& c : {Case{{2}, 4, 1}, Case{{0, 1, 2, 3, 4}, 0, 0}}) {
    (void)prefs.DeleteAll();
    FakeNotificationService service;
    service.refusedCreations = c.refused;
    Launch(service);
    EXPECT_EQ(service.pending.size(), c.scheduled);
    EXPECT_EQ(Flag(), c.flag);
    EXPECT_EQ(service.cancellations, 1);
    ASSERT_EQ(service.channels.size(), 2u);
  }
}

TEST_F(Reminders, AScheduleThatCannotBeSavedIsNotPlannedAndTriedAgainNextLaunch) {
  // A regular file stands at the path used as the data folder, so nothing can be created beneath
  // it and the write fails without changing any permissions.
  folder.Write("blocked", "a file where the data folder should be");
  ScopedLogCapture log;
  DesktopNotificationService service(files, folder / "blocked", [](const auto&) {});
  Launch(service);
  // The reminders must be missing from memory as well: keeping them there with the flag at 0 would
  // have them planned a second time at the next launch.
  EXPECT_TRUE(service.Pending().empty());
  EXPECT_EQ(Flag(), 0);
  EXPECT_TRUE(log->ContainsSubstring("Cannot keep the reminder schedule"));
}

TEST(ReminderDays, NDaysLaterKeepsTheLocalTimeOfDay) {
  BerlinTime zone;
  struct Case {
    Clock::time_point from;
    int days;
    Clock::time_point expected;
    std::chrono::hours elapsed;
  };
  const Case cases[] = {
      {Local(2026, 3, 28, 19, 30), 1, Local(2026, 3, 29, 19, 30), std::chrono::hours(23)},   // into summer time
      {Local(2026, 10, 24, 19, 30), 1, Local(2026, 10, 25, 19, 30), std::chrono::hours(25)},  // out of it
      {Local(2026, 12, 30, 8, 0), 3, Local(2027, 1, 2, 8, 0), std::chrono::hours(72)},       // into a new year
  };
  for (const Case& c : cases) {
    const Clock::time_point later = NotificationManager::DaysLater(c.from, c.days);
    EXPECT_EQ(later, c.expected);
    // Checks the real time passed as well as the clock reading. Adding 24 hours to 19:30 on 28
    // March would give 20:30 the next day; keeping 19:30 means 23 hours.
    EXPECT_EQ(later - c.from, c.elapsed);
  }
}

TEST_F(Reminders, AReminderIsShownWhenItFallsDueAndThenForgotten) {
  {
    DesktopNotificationService service = Desktop();
    Launch(service);
  }
  std::vector<std::string> shown;
  now = Local(2026, 3, 21, 19, 29);
  DesktopNotificationService running = Desktop(&shown);
  running.Poll();
  EXPECT_TRUE(shown.empty());
  // Exactly the due minute, one after the check that showed nothing: a reminder counts as due when
  // the clock equals its time.
  now = Local(2026, 3, 21, 19, 30);
  running.Poll();
  EXPECT_EQ(shown, std::vector<std::string>{"Hurry up! Let's clash monster"});
  // The shown reminder must leave the file too, or the next start would show it again.
  EXPECT_EQ(JsonValue::parse(File())["reminders"].size(), 4u);

  // Closed for a week: what fell due meanwhile is shown at the next start.
  now = Local(2026, 3, 28, 12, 0);
  // Reads the schedule from the file and adds to the same vector. By 28 March the reminders of the
  // 23rd and 26th have passed, in that order, and those of 29 March and 1 April remain.
  DesktopNotificationService next = Desktop(&shown);
  next.Poll();
  EXPECT_EQ(shown, (std::vector<std::string>{"Hurry up! Let's clash monster", "Are u ready for the new mission?",
                                             "Enjoy music and effect"}));
  EXPECT_EQ(next.Pending().size(), 2u);
}

TEST_F(Reminders, AnUnreadableScheduleIsKeptAsideAndANewOneStarts) {
  // This is valid JSON, so parsing succeeds; it is unreadable because the reminder lacks its time.
  const std::string broken = R"({"reminders":[{"title":"no time"}]})";
  folder.Write(DesktopNotificationService::kFileName, broken);
  ScopedLogCapture log;
  DesktopNotificationService service = Desktop();
  EXPECT_TRUE(service.Pending().empty());
  EXPECT_TRUE(log->ContainsSubstring("is unreadable, starting a new one"));
  std::ifstream kept(folder / (std::string(DesktopNotificationService::kFileName) + ".bad"));
  std::stringstream text;
  text << kept.rdbuf();
  EXPECT_EQ(text.str(), broken);
}

// What `trilane --headless --list-reminders` prints for the data folder, line by line.
std::vector<std::string> ListReminders(const std::string& dataDir) {
  const std::string command = std::string(TRILANE_BIN_DIR) + "/trilane --headless --list-reminders --data-dir '" + dataDir + "'";
  std::vector<std::string> lines;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return lines;
  // fgets stops at a line break or after 1023 characters, so a longer line would be split and
  // counted twice. The line break stays in the text, where the JSON parser skips it.
  char buffer[1024];
  while (std::fgets(buffer, sizeof buffer, out)) lines.emplace_back(buffer);
  // pclose gives the wait status of the command, which is 0 just when it exited normally with code
  // 0.
  EXPECT_EQ(pclose(out), 0);
  return lines;
}

TEST_F(Reminders, ListRemindersPrintsOneJsonLinePerReminder) {
  // A folder without a schedule is no error: the command succeeds and prints nothing.
  EXPECT_TRUE(ListReminders(folder.path()).empty());
  {
    DesktopNotificationService service = Desktop();
    Launch(service);
  }
  const std::vector<std::string> lines = ListReminders(folder.path());
  ASSERT_EQ(lines.size(), 5u);
  const JsonValue first = JsonValue::parse(lines[0]);
  // Parsed values are compared, so the order of the members is free. The product name goes in
  // unescaped and must hold nothing that JSON would escape. The +01:00 appears because the command
  // inherits TZ from this process.
  EXPECT_EQ(first, JsonValue::parse(R"({"channel":"main_channel","title":")" + app.productName() +
                                    R"(","body":"Hurry up! Let's clash monster","due":"2026-03-21T19:30:00+01:00"})"));
  EXPECT_EQ(JsonValue::parse(lines[4])["due"], "2026-04-01T19:30:00+02:00");
}

}  // namespace
}  // namespace trilane
