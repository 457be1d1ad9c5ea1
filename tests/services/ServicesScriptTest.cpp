// The services as a player meets them, through the scripted player against the loopback
// content server: a first launch fetches the remote configuration and plans the reminders;
// a later one opens the settings from the home screen.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "backends/desktop/DesktopNotificationService.h"
#include "backends/desktop/DesktopPlatform.h"
#include "backends/store/SqlitePreferenceStore.h"
#include "core/StringUtility.h"
#include "platform/Json.h"
#include "tests/support/ScriptedGame.h"

namespace trilane {
namespace {

using test_support::ScriptedGame;

// Returns the file's full text; a file that cannot be opened reads as an empty string.
std::string Whole(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each test gets its own game and data directory. SetUp plays the first launch there, so a further
// Run in the test body is a later launch on the same stored data.
class ServicesScripts : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, with the script's output and the log
    // in the message.
    first_ = game_.Run("until TapPanel 20\nquit\n");
    ASSERT_EQ(first_.exitCode, 0) << first_.out << first_.log;
  }
  // Reads a preference from the database the game left on disk. If the store cannot be opened it
  // returns -1, which matches neither 0 nor 1, the values the tests expect.
  [[nodiscard]] int Stored(const char* key) const {
    auto store = SqlitePreferenceStore::Open(game_.data() / DesktopPlatform::kPreferenceFileName);
    EXPECT_TRUE(store) << store.error();
    return store ? store.value()->GetInt(key) : -1;
  }
  [[nodiscard]] std::string Schedule() const { return Whole(game_.data() / DesktopNotificationService::kFileName); }

  ScriptedGame game_;
  test_support::ScriptRun first_;
};

TEST_F(ServicesScripts, TheFirstLaunchFetchesTheRemoteConfigurationAndPlansTheReminders) {
  EXPECT_NE(game_.server().RequestLog().find("\"GET /remote-config.json\""), std::string::npos);
  EXPECT_NE(first_.log.find("Fetch completed successfully!"), std::string::npos) << first_.log;
  // The size is asserted before entries 0 and 4, the first and last of five, are read.
  const JsonValue schedule = JsonValue::parse(Schedule());
  ASSERT_EQ(schedule["reminders"].size(), 5u);
  EXPECT_EQ(schedule["reminders"][0]["body"], "Hurry up! Let's clash monster");
  EXPECT_EQ(schedule["reminders"][4]["body"], "Beat and dance with me");
  EXPECT_EQ(Stored(StringUtility::PlayerPerfabsSetNotifycation), 1);
}

TEST_F(ServicesScripts, TheSettingsStoreTheirSwitchesAndTheRemindersStayAsPlanned) {
  // Taken before the second launch, so the comparison at the end covers all that launch did.
  const std::string planned = Schedule();
  const auto run = game_.Run(R"(until HomePanel 20
tap OnClickShowSetting
until SettingPanel
expect-text SettingPanel ")" TRILANE_VERSION R"("
tap ChangeStateSound
tap ChangeStateVibrate
tap ChangeStateVibrate
key Escape
gone SettingPanel
expect HomePanel
quit
)");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.log;
  // One tap leaves sound at 1 (off), two taps bring vibration back to 0 (on), and music, which the
  // script does not touch, reads 0.
  EXPECT_EQ(Stored(StringUtility::PlayerPerfabsKeySound), 1);
  EXPECT_EQ(Stored(StringUtility::PlayerPerfabsKeyVibrate), 0);
  EXPECT_EQ(Stored(StringUtility::PlayerPerfabsKeyMusic), 0);
  EXPECT_EQ(Schedule(), planned);
}

}  // namespace
}  // namespace trilane
