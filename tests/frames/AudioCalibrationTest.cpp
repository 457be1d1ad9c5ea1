#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "backends/store/MemoryPreferenceStore.h"
#include "core/ConstraintsProperty.h"
#include "core/StringUtility.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "backends/null/NullAudioDevice.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "platform/Platform.h"
#include "scenes/CalibrationPanel.h"
#include "services/AudioCalibration.h"
#include "services/AudioCalibrationPanel.h"
#include "tests/support/RecordingAudioDevice.h"
#include "tests/support/TestPlatform.h"

namespace trilane {
namespace {

constexpr float kFrame = 0.001f;  // frames of 1 ms, so a tap lands within a millisecond of where it is meant

TEST(AudioCalibration, TheMedianOfTheAgreeingTapsOnceThereAreEight) {
  AudioCalibration calibration;
  const double beat = 0.5;
  for (double late : {0.118, 0.121, 0.125, 0.119, 0.122, 0.120, 0.117}) calibration.AddTap(3 * beat + late, beat);
  EXPECT_EQ(calibration.OffsetMs(), std::nullopt) << "seven taps are not enough";
  calibration.AddTap(7 * beat - 0.2, beat);  // 200 ms early, or 300 ms late: a missed beat
  calibration.AddTap(9 * beat + 0.03, beat);  // far from the rest
  EXPECT_EQ(calibration.OffsetMs(), std::nullopt) << "two of nine taps disagree: seven agree";
  calibration.AddTap(11 * beat + 0.123, beat);
  EXPECT_EQ(calibration.OffsetMs(), 121);
  calibration.Reset();
  for (int i = 0; i < 8; ++i) calibration.AddTap(i * beat - 0.03, beat);  // a little early
  EXPECT_EQ(calibration.OffsetMs(), -30);
}

// The calibration panel as the settings open it, the player tapping along with its clicks.
class CalibrationPanelTest : public ::testing::Test {
 protected:
  explicit CalibrationPanelTest(float deviceBuffer = 0) { audio.outputLatency = deviceBuffer; }

  void Open() {
    panel = BuildAudioCalibrationPanel(world);
    driver.Run(1);
    panel->Show();
    ASSERT_TRUE(driver.RunUntil([&] { return panel->clickTrack->isPlaying(); }, 10));
  }
  // One tap `lateSeconds` after each of the next `count` clicks, by the track's position.
  void TapAfterClicks(int count, double lateSeconds) {
    for (int tapped = 0; tapped < count;) {
      const double now = panel->clickTrack->time(), next = now + kFrame;  // the tap is seen in the next frame
      const auto beatOf = [&](double t) { return std::floor((t - lateSeconds + 1e-6) / panel->beatSeconds); };
      if (beatOf(next) > beatOf(now)) {
        driver.KeyPressAt(world.time().frameCount + 1, "space");
        ++tapped;
      }
      driver.Run(1);
    }
    driver.Run(2);
  }
  void Press(const char* key) {
    driver.KeyPressAt(world.time().frameCount + 1, key);
    driver.Run(2);
  }
  [[nodiscard]] int Stored() { return prefs.GetInt(StringUtility::PlayerPerfabsKeyAudioOffsetMs, 0); }

  MemoryPreferenceStore prefs;
  RecordingAudioDevice audio;
  TestPlatform platform{prefs, audio};
  ScopedLogCapture log;
  World world;
  HeadlessDriver driver{world, kFrame};
  AudioCalibrationPanel* panel = nullptr;
};

TEST_F(CalibrationPanelTest, TapsAHundredAndTwentyMillisecondsLateStoreAHundredAndTwenty) {
  Open();
  TapAfterClicks(4, 0.120);
  EXPECT_EQ(panel->textTaps->text, "Taps: 4 of 8");
  TapAfterClicks(1, 0.320);  // a beat half missed
  TapAfterClicks(6, 0.120);
  EXPECT_EQ(panel->textTaps->text, "Taps: 11");
  EXPECT_NEAR(panel->shownOffsetMs(), 120, 5);
  EXPECT_EQ(panel->textOffset->text, "Offset: " + std::to_string(panel->shownOffsetMs()) + " ms");
  Press("return");
  EXPECT_NEAR(Stored(), 120, 5);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_FALSE(panel->clickTrack->isPlaying());
}

TEST_F(CalibrationPanelTest, NudgesMoveTheOffsetInFiveMillisecondStepsAndCloseKeepsWhatWasStored) {
  ConstraintsProperty::SetAudioOffsetMs(40);
  Open();
  EXPECT_EQ(panel->textOffset->text, "Offset: 40 ms") << "before the taps agree it shows what is stored";
  Press("right");
  Press("right");
  Press("left");
  EXPECT_EQ(panel->shownOffsetMs(), 45);
  Press("escape");
  EXPECT_EQ(Stored(), 40);

  panel->Show();
  TapAfterClicks(8, 0.060);
  const int measured = panel->shownOffsetMs();
  EXPECT_NEAR(measured, 60, 5);
  Press("left");
  Press("return");
  EXPECT_EQ(Stored(), measured - 5);
}

TEST_F(CalibrationPanelTest, ASoundCardNeedsNoWordAboutSound) {
  Open();
  EXPECT_FALSE(panel->objNoSound->activeInHierarchy());
}

// The silent device counts the taps as any other, but there are no clicks to tap along
// with: the screen says so.
TEST(CalibrationWithoutSound, TheScreenSaysNoSoundDeviceIsPlaying) {
  MemoryPreferenceStore prefs;
  NullAudioDevice silent;
  Platform p;
  p.prefs = &prefs;
  p.audio = &silent;
  ScopedPlatform platform(p);
  ScopedLogCapture log;
  World world;
  HeadlessDriver driver{world, kFrame};
  AudioCalibrationPanel* panel = BuildAudioCalibrationPanel(world);
  driver.Run(1);
  panel->Show();
  driver.Run(2);
  EXPECT_TRUE(panel->objNoSound->activeInHierarchy());
  EXPECT_EQ(panel->textOffset->text, "Offset: 0 ms");
}

class CalibrationOnABufferedCard : public CalibrationPanelTest {
 protected:
  CalibrationOnABufferedCard() : CalibrationPanelTest(0.023f) {}
};

// The card's buffer delays every click by 23 ms; the taps measure it with the player's own
// 120 ms, and only the player's part is kept (the levels add the buffer themselves).
TEST_F(CalibrationOnABufferedCard, TheDevicesOwnBufferIsLeftOutOfWhatIsStored) {
  Open();
  TapAfterClicks(8, 0.143);
  Press("return");
  EXPECT_NEAR(Stored(), 120, 5);
}

}  // namespace
}  // namespace trilane
