// The audio calibration played end to end by the scripted player: from the home screen
// through the settings, tapping along with the clicks, against a loopback trilane-server
// and a fresh data folder.
#include <gtest/gtest.h>

#include <string>

#include "backends/desktop/DesktopPlatform.h"
#include "backends/store/SqlitePreferenceStore.h"
#include "core/StringUtility.h"
#include "tests/support/ScriptedGame.h"

namespace trilane {
namespace {

using test_support::ScriptedGame;

// Opens the calibration, waits `firstWait` seconds, then taps once every 30 frames (half a
// second, the click track's beat): a tap's release lands two frames after its step starts,
// so every tap lands the same time after a click.
std::string CalibrationScript(const std::string& firstWait, int taps, const std::string& lastStep) {
  std::string script = "until HomePanel 30\ntap OnClickShowSetting\nuntil SettingPanel\ntap AudioTiming\nuntil AudioCalibrationPanel\n";
  script += "expect NoSound\n";  // the scripted player's sound device is the silent one
  script += "wait " + firstWait + "\n";
  for (int i = 0; i < taps; ++i) script += "tap TapPad\nwait 0.46\n";
  script += "expect-text TextTaps \"Taps: " + std::to_string(taps) + "\"\n";
  return script + lastStep + "\ngone AudioCalibrationPanel\nquit\n";
}

TEST(CalibrationScript, TapsAHundredAndTwentyMillisecondsLateAreKeptAsTheAudioOffset) {
  ScriptedGame game;
  const auto firstLaunch = game.Run(test_support::kFirstLaunch);
  ASSERT_EQ(firstLaunch.exitCode, 0) << firstLaunch.out << firstLaunch.log;
  auto stored = [&] {
    auto prefs = SqlitePreferenceStore::Open(game.data() / DesktopPlatform::kPreferenceFileName);
    EXPECT_TRUE(prefs) << prefs.error();
    return prefs ? prefs.value()->GetInt(StringUtility::PlayerPerfabsKeyAudioOffsetMs, -1) : -1;
  };

  // Five frames of waiting and the two of the tap: seven frames (117 ms) after each click.
  const auto late = game.Run(CalibrationScript("0.083", 10, "tap Keep"));
  ASSERT_EQ(late.exitCode, 0) << late.out << late.log;
  EXPECT_NEAR(stored(), 120, 5);

  // Closing leaves what was kept, whatever was tapped.
  const auto closed = game.Run(CalibrationScript("0.25", 9, "tap Close"));
  ASSERT_EQ(closed.exitCode, 0) << closed.out << closed.log;
  EXPECT_NEAR(stored(), 120, 5);
}

}  // namespace
}  // namespace trilane
