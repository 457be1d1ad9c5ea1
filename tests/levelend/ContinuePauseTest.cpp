/*
 * Holds a level's clock in two ways, by the continue offer after the last heart and by the pause,
 * and checks how play comes back or ends. The driver moves simulated time on, so a wait can be
 * compared with a countdown to within a frame or so. The continue tests share one way in,
 * LoseTheLastHeart, and differ in how the advertisement answers. The pause tests go in by the
 * Escape key and out by resume, home or replay.
 */
#include <gtest/gtest.h>

#include "content/LoadingPanel.h"
#include "core/StringUtility.h"
#include "economy/ResumePanel.h"
#include "engine/ui/Image.h"
#include "menus/NotifyPanel.h"
#include "tests/levelend/LevelEndFixture.h"

namespace trilane {
namespace {

class ContinuePauseTest : public LevelEndFixture {
 protected:
  // Plays a while, then loses all three hearts at once.
  void LoseTheLastHeart() {
    TapToStart();
    ASSERT_TRUE(RunUntilClock(3));
    for (int i = 0; i < 3; ++i) level().MinusHeart();
    ASSERT_TRUE(ContinueShown());
  }
};

TEST_F(ContinuePauseTest, UnansweredTheOfferCountsDownToTheResultWithNoThanksLate) {
  Open(Mode::Slash);
  LoseTheLastHeart();
  EXPECT_EQ(TextOf("ContinuePanel/Seconds"), "5");
  Seconds(3.4f);
  // 3.4 of the 5 seconds are gone, so 1.6 are left: just above the 1.5 at which no thanks appears,
  // shown rounded up as 2, with the ring filled to 1.6 / 5 = 0.32.
  EXPECT_FALSE(Shown("ContinuePanel/DoClickNoThank"));
  EXPECT_EQ(TextOf("ContinuePanel/Seconds"), "2");
  EXPECT_NEAR(offer().fillProgress->fillAmount(), 1.6f / 5, 0.02f);
  Seconds(0.2f);
  EXPECT_TRUE(Shown("ContinuePanel/DoClickNoThank")) << "no thanks slides in 1.5 s before the end";
  EXPECT_FALSE(ResultShown());
  Seconds(1.5f);
  EXPECT_TRUE(ResultShown());
  EXPECT_FALSE(ContinueShown());
}

TEST_F(ContinuePauseTest, AWatchedVideoBuysTheContinueWithFullHearts) {
  Open(Mode::Slash);
  LoseTheLastHeart();
  const float clock = level().timePlay;
  // Called directly instead of tapped, so that no frame runs between the two presses and the
  // second finds the first still being handled.
  offer().DoClickContinue();
  offer().DoClickContinue();
  ASSERT_TRUE(Shown("AdCard/Close"));
  // Closed after 5.1 s the video counts as watched; the next test closes it after about 1 s and
  // gets nothing.
  Seconds(5.1f);
  EXPECT_EQ(TextOf("ContinuePanel/Seconds"), "5") << "the countdown stands still during the video";
  Tap("AdCard/Close");
  driver.Run(4);
  EXPECT_TRUE(log->Contains("Continue"));
  EXPECT_FALSE(ContinueShown());
  EXPECT_EQ(level().currentHeart(), 3);
  EXPECT_FALSE(CoverShown());
  EXPECT_TRUE(ui().tapPanel->activeSelf()) << "the level waits for a tap at the same clock";
  EXPECT_FLOAT_EQ(level().timePlay, clock);
  TapToStart();
  EXPECT_TRUE(level().isPlaying);
  EXPECT_EQ(log->Count("[ADS] OnRewardedOpenEvent"), 1) << "the second press while the video was on its way did nothing";
}

TEST_F(ContinuePauseTest, AVideoClosedEarlyLetsTheCountdownGoOnAndThePlayerTryAgain) {
  Open(Mode::Archer);
  LoseTheLastHeart();
  Seconds(1);
  Tap("ContinuePanel/DoClickContinue");
  const float left = offer().secondsLeft();
  Seconds(1);
  Tap("AdCard/Close");
  driver.Run(4);
  EXPECT_FALSE(CoverShown());
  // Three of the four frames after the close are counted down, 3/60 s at 60 frames a second; the
  // second spent under the video is not taken off.
  EXPECT_NEAR(offer().secondsLeft(), left - 3.0f / 60, 0.02f) << "it goes on from where it stood";
  // The heart counter rests at 1, not 0, while the offer is open; a granted continue sets it to 3.
  EXPECT_EQ(level().currentHeart(), 1) << "no continue";
  Seconds(1);
  EXPECT_NEAR(offer().secondsLeft(), left - 1 - 3.0f / 60, 0.05f);
  EXPECT_TRUE(ContinueShown());
  driver.Run(SimulatedAdNetwork::kLoadFrames + 1);
  Tap("ContinuePanel/DoClickContinue");
  ASSERT_TRUE(Shown("AdCard/Close")) << "a retry after an early close is allowed";
}

TEST_F(ContinuePauseTest, WithNoVideoTheNoticeShowsAndTheCountdownGoesOnFromWhereItWas) {
  Open(Mode::Slash, AdFill::Never);
  LoseTheLastHeart();
  Seconds(3);
  const float left = offer().secondsLeft();
  Tap("ContinuePanel/DoClickContinue");
  EXPECT_EQ(NotifyPanel::instance->textContent->text, StringUtility::NotifyAds);
  EXPECT_FALSE(CoverShown());
  // The notice does not hold the countdown: two frames come off during the tap, and from about 2 s
  // left another 2.2 s reach the result.
  EXPECT_NEAR(offer().secondsLeft(), left - 2.0f / 60, 0.02f);
  Seconds(2.2f);
  EXPECT_TRUE(ResultShown());
}

TEST_F(ContinuePauseTest, ACountdownTheSceneLeavesUnsetCountsFive) {
  Open(Mode::Slash);
  // Set before the offer opens, 0 means unset and gives five seconds: no result yet at 4.9 s, but
  // one at 5.1 s.
  offer().numberCountdown = 0;
  LoseTheLastHeart();
  EXPECT_EQ(TextOf("ContinuePanel/Seconds"), "5");
  Seconds(4.9f);
  EXPECT_FALSE(ResultShown());
  Seconds(0.2f);
  EXPECT_TRUE(ResultShown());
}

TEST_F(ContinuePauseTest, AHeartLostUnderTheOfferCostsNothingAndOffersNothingAgain) {
  Open(Mode::Slash);
  LoseTheLastHeart();
  // A fourth loss while the offer is already open: the tally stays at 3 and no second offer is
  // counted.
  level().MinusHeart();
  EXPECT_EQ(level().continuesOffered(), 1);
  EXPECT_EQ(level().tally.heartsLost, 3);
}

TEST_F(ContinuePauseTest, EscapePausesAndResumesThroughThreeTwoOne) {
  Open(Mode::Slash);
  TapToStart();
  ASSERT_TRUE(RunUntilClock(2));
  Key("escape");
  ASSERT_TRUE(ui().pausePanel->activeSelf());
  EXPECT_FALSE(level().isPlaying);
  const float clock = level().timePlay;
  Seconds(1);
  EXPECT_FLOAT_EQ(level().timePlay, clock) << "the clock stands while paused";
  Key("escape");
  EXPECT_FALSE(ui().pausePanel->activeSelf());
  ASSERT_TRUE(ui().resumePanel->activeSelf());
  EXPECT_EQ(TextOf("ResumePanel/Seconds"), "3");
  Seconds(1);
  EXPECT_EQ(TextOf("ResumePanel/Seconds"), "2");
  Seconds(1);
  EXPECT_EQ(TextOf("ResumePanel/Seconds"), "1");
  EXPECT_FALSE(level().isPlaying);
  Seconds(1);
  EXPECT_TRUE(level().isPlaying);
  EXPECT_FALSE(ui().resumePanel->activeSelf());
}

TEST_F(ContinuePauseTest, ThePauseButtonDoesNothingWhileTheLevelIsNotPlaying) {
  Open(Mode::Slash);
  Key("escape");
  EXPECT_FALSE(ui().pausePanel->activeSelf()) << "no pause before the tap that starts play";
}

TEST_F(ContinuePauseTest, HomeFromPauseLeavesTheWalletAsItWas) {
  Open(Mode::Archer);
  TapToStart();
  ASSERT_TRUE(RunUntilClock(2));
  // Twelve coins earned in the attempt but not paid yet. It is the result screen that credits the
  // wallet, so going home from the pause must drop them.
  level().totalCurrencyInGame = 12;
  const int wallet = ConstraintsProperty::GetCurrency();
  Key("escape");
  Tap("PausePanel/DoHome");
  EXPECT_TRUE(RunUntil([&] { return world.Find(kHomeMarker) != nullptr; }, 2));
  EXPECT_EQ(ConstraintsProperty::GetCurrency(), wallet);
}

TEST_F(ContinuePauseTest, AHomeLoadTheEngineRefusesBringsThePauseBack) {
  Open(Mode::Slash);
  world.scenes().Register("Slow", [](World&) {});
  TapToStart();
  ASSERT_TRUE(RunUntilClock(2));
  Key("escape");
  // 600 frames a load, ten seconds at 60 a second, outlast the few frames this test still runs, so
  // the first load is in progress when home is tapped.
  world.scenes().framesPerLoad = 600;
  world.scenes().LoadSceneAsync("Slow");  // a load already runs: the engine refuses a second
  Tap("PausePanel/DoHome");
  driver.Run(2);
  EXPECT_TRUE(ui().pausePanel->activeSelf()) << "the player is not left without a panel";
  EXPECT_FALSE(LoadingPanel::instance->gameObject().activeSelf());
}

TEST_F(ContinuePauseTest, ReplayFromPauseStartsTheAttemptAgain) {
  Open(Mode::Slash);
  TapToStart();
  ASSERT_TRUE(RunUntilClock(4));
  Key("escape");
  Key("r");
  EXPECT_FALSE(ui().pausePanel->activeSelf());
  // Key runs frames after the press, yet the clock is exactly 0, since it does not move before the
  // starting tap.
  EXPECT_EQ(level().timePlay, 0);
  EXPECT_TRUE(ui().tapPanel->activeSelf());
  // As at the first start: no HUD, so nothing (such as the pause button) takes the tap
  // meant to start.
  EXPECT_FALSE(Shown("InGamePanel"));
  TapToStart();
  EXPECT_TRUE(Shown("InGamePanel"));
}

}  // namespace
}  // namespace trilane
