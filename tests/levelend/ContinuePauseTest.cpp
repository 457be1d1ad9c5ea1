/*
 * Plays levels up to the continue offer or the pause panel and checks how the player gets out of
 * them: by a video, by waiting, by resume, replay or home. The tests read the level's clock,
 * hearts and running state together with the panels that are shown, since a panel may close while
 * the level still has to wait. Most of them tap and press keys through the fixture's driver. The
 * last fixtures instead build their frames from one shared input recorder, to see how the bot, a
 * hand and the steering keys get along on a single pointer.
 */
#include <gtest/gtest.h>

#include <string>

#include "backends/sdl/SteeringKeys.h"
#include "content/LoadingPanel.h"
#include "core/StringUtility.h"
#include "economy/ResumePanel.h"
#include "engine/InputRecorder.h"
#include "engine/ui/Image.h"
#include "menus/NotifyPanel.h"
#include "render/Renderer.h"
#include "tests/levelend/LevelEndFixture.h"

namespace trilane {
namespace {

class ContinuePauseTest : public LevelEndFixture {
 protected:
  // Plays a while, then loses all three hearts at once.
  void LoseTheLastHeart() {
    // The hearts go without a frame between them, and the offer must be up straight after the
    // third. The clock is left at about 3 s, which later checks compare with.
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
  // 3.4 s of the five have gone and 1.6 s are left: the text rounds up to 2 and the bar stands at
  // 1.6 / 5 = 0.32.
  Seconds(3.4f);
  EXPECT_FALSE(Shown("ContinuePanel/DoClickNoThank"));
  EXPECT_EQ(TextOf("ContinuePanel/Seconds"), "2");
  EXPECT_NEAR(offer().fillProgress->fillAmount(), 1.6f / 5, 0.02f);
  // Now 1.4 s are left, just under the 1.5 s at which the button appears.
  Seconds(0.2f);
  EXPECT_TRUE(Shown("ContinuePanel/DoClickNoThank")) << "no thanks slides in 1.5 s before the end";
  EXPECT_FALSE(ResultShown());
  // 5.1 s in total, past the end of the countdown.
  Seconds(1.5f);
  EXPECT_TRUE(ResultShown());
  EXPECT_FALSE(ContinueShown());
}

TEST_F(ContinuePauseTest, AWatchedVideoBuysTheContinueWithFullHearts) {
  Open(Mode::Slash);
  LoseTheLastHeart();
  const float clock = level().timePlay;
  offer().DoClickContinue();
  // Pressed again before the first video has opened; the count of open events at the end shows
  // that this one was ignored.
  offer().DoClickContinue();
  ASSERT_TRUE(Shown("AdCard/Close"));
  // Longer than the whole countdown, so an offer that kept counting behind the video would have
  // ended by now.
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
  // Read after the tap, with the video requested, so it is the value at which the countdown stands
  // still.
  const float left = offer().secondsLeft();
  Seconds(1);
  Tap("AdCard/Close");
  driver.Run(4);
  EXPECT_FALSE(CoverShown());
  // About three of the frames since the close count down again, 0.05 s; the second spent in the
  // video must not be taken off.
  EXPECT_NEAR(offer().secondsLeft(), left - 3.0f / 60, 0.02f) << "it goes on from where it stood";
  // Losing the last heart opens the offer without lowering the count, so a level waiting for an
  // answer reads 1 and not 0. A continue would have set it to 3.
  EXPECT_EQ(level().currentHeart(), 1) << "no continue";
  Seconds(1);
  EXPECT_NEAR(offer().secondsLeft(), left - 1 - 3.0f / 60, 0.05f);
  EXPECT_TRUE(ContinueShown());
  // The simulated network needs these frames to get the next video ready; a press before that
  // would find none.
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
  // The two frames of the tap itself are counted, as no video came to hold the countdown.
  EXPECT_NEAR(offer().secondsLeft(), left - 2.0f / 60, 0.02f);
  // Just under 2 s were left, so this passes the end.
  Seconds(2.2f);
  EXPECT_TRUE(ResultShown());
}

TEST_F(ContinuePauseTest, ACountdownTheSceneLeavesUnsetCountsFive) {
  Open(Mode::Slash);
  // Set after the level is open but before the offer appears, so it is the offer's start that has
  // to replace the zero.
  offer().numberCountdown = 0;
  LoseTheLastHeart();
  EXPECT_EQ(TextOf("ContinuePanel/Seconds"), "5");
  // 4.9 s and then 5.1 s: one check on each side of the five seconds.
  Seconds(4.9f);
  EXPECT_FALSE(ResultShown());
  Seconds(0.2f);
  EXPECT_TRUE(ResultShown());
}

TEST_F(ContinuePauseTest, AHeartLostUnderTheOfferCostsNothingAndOffersNothingAgain) {
  Open(Mode::Slash);
  LoseTheLastHeart();
  // A fourth loss while the offer is up must change neither the tally nor the number of offers.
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
  // Closing the pause panel does not start play by itself; the countdown panel stands in between,
  // and the level stays stopped until its three seconds are over.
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

TEST_F(ContinuePauseTest, TheBackKeyOpensNoPauseOverTheContinueOffer) {
  Open(Mode::Slash);
  LoseTheLastHeart();
  Key("escape");
  EXPECT_FALSE(ui().pausePanel->activeSelf()) << "the offer runs as it always does";
  EXPECT_TRUE(ContinueShown());
}

// "TAP TO START" of a level's start, of a continue and of a replay: the back key, or the
// pause button over the panel, opens the pause panel; resume goes back to the waiting
// level without a countdown, home leaves.
enum class Waiting { AtTheStart, AfterAContinue, AfterAReplay };

class PauseOnTapToStart : public ContinuePauseTest, public ::testing::WithParamInterface<Waiting> {
 protected:
  void ReachTapToStart() {
    Open(Mode::Archer);
    // The continue is given directly and not through a video, so the offer's panel has to be
    // closed by hand here.
    if (GetParam() == Waiting::AfterAContinue) {
      LoseTheLastHeart();
      level().ContinueGame();
      ui().continuePanel->SetActive(false);
    } else if (GetParam() == Waiting::AfterAReplay) {
      TapToStart();
      ASSERT_TRUE(RunUntilClock(2));
      level().CompleteLevel();
      SeeResult();
      Tap("ResultPanel/DoReplay");
    }
    // Whichever way was taken, the test starts from the same waiting panel. The clock may differ,
    // about 3 s after a continue and zero after a replay, so the tests compare it with its own
    // earlier value.
    ASSERT_TRUE(ui().tapPanel->activeSelf());
  }
};

TEST_P(PauseOnTapToStart, TheBackKeyOpensThePausePanelWhoseResumeLeadsBackAndHomeLeaves) {
  ReachTapToStart();
  const float clock = level().timePlay;
  Key("escape");
  ASSERT_TRUE(ui().pausePanel->activeSelf());
  EXPECT_FALSE(level().isPlaying);
  Key("escape");
  EXPECT_FALSE(ui().pausePanel->activeSelf()) << "the back key resumes, one press one step";
  EXPECT_FALSE(ui().resumePanel->activeSelf()) << "no countdown: nothing was running";
  // Longer than the three seconds of a resume countdown, so one running unseen would have started
  // play by now.
  Seconds(4);
  EXPECT_FALSE(level().isPlaying) << "the level still waits for its tap";
  EXPECT_FLOAT_EQ(level().timePlay, clock);
  EXPECT_TRUE(ui().tapPanel->activeSelf());

  TapOn(*ui().tapPanel->GetComponent<TapPanel>()->pauseButton.Get());
  ASSERT_TRUE(ui().pausePanel->activeSelf()) << "the pause button over the panel opens it too";
  Tap("PausePanel/DoHome");
  EXPECT_TRUE(RunUntil([&] { return world.Find(kHomeMarker) != nullptr; }, 2));
}

TEST_P(PauseOnTapToStart, ATapBesideThePauseButtonStillStartsPlay) {
  ReachTapToStart();
  TapToStart();
  EXPECT_TRUE(level().isPlaying);
  EXPECT_FALSE(ui().pausePanel->activeSelf());
}

std::string WaitingName(const ::testing::TestParamInfo<Waiting>& info) {
  switch (info.param) {
    case Waiting::AtTheStart: return "AtTheStart";
    case Waiting::AfterAContinue: return "AfterAContinue";
    case Waiting::AfterAReplay: return "AfterAReplay";
  }
  return "";
}

INSTANTIATE_TEST_SUITE_P(Waits, PauseOnTapToStart,
                         ::testing::Values(Waiting::AtTheStart, Waiting::AfterAContinue, Waiting::AfterAReplay),
                         WaitingName);

TEST_F(ContinuePauseTest, HomeFromPauseLeavesTheWalletAsItWas) {
  Open(Mode::Archer);
  TapToStart();
  ASSERT_TRUE(RunUntilClock(2));
  // Coins picked up during the attempt; leaving through the pause panel must not pay them into the
  // wallet.
  level().totalCurrencyInGame = 12;
  const int wallet = ConstraintsProperty::GetCurrency();
  Key("escape");
  Tap("PausePanel/DoHome");
  EXPECT_TRUE(RunUntil([&] { return world.Find(kHomeMarker) != nullptr; }, 2));
  EXPECT_EQ(ConstraintsProperty::GetCurrency(), wallet);
}

TEST_F(ContinuePauseTest, AHomeLoadTheEngineRefusesBringsThePauseBack) {
  Open(Mode::Slash);
  // A scene with nothing in it, there just to keep the loader busy.
  world.scenes().Register("Slow", [](World&) {});
  TapToStart();
  ASSERT_TRUE(RunUntilClock(2));
  Key("escape");
  // 600 frames are ten seconds, so this load is still running when home is asked for two steps
  // further on.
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
  // The key asks for a replay while the pause panel is up.
  Key("r");
  EXPECT_FALSE(ui().pausePanel->activeSelf());
  // Zero and not the 4 s reached before: this is a new attempt, where a continue would have kept
  // the clock.
  EXPECT_EQ(level().timePlay, 0);
  EXPECT_TRUE(ui().tapPanel->activeSelf());
  EXPECT_TRUE(Shown("InGamePanel")) << "the HUD waits behind TAP TO START";
  TapToStart();
  EXPECT_TRUE(level().isPlaying) << "nothing of the HUD takes the tap meant to start";
}

// Frames as the window runs them: one pointer for every hand (the bot's finger, the mouse,
// the steering keys' drag), the keys' drag fed only while the level takes it.
class WindowHands : public ContinuePauseTest {
 protected:
  WindowHands() {
    world.screen().width = Renderer::kCanvasWidth;
    world.screen().height = Renderer::kCanvasHeight;
  }
  void Frames(int frames) {
    const auto width = static_cast<float>(world.screen().width), height = static_cast<float>(world.screen().height);
    for (int i = 0; i < frames; ++i) {
      if (botPlays) bot.Act(input);
      // The keys steer by dragging the shared pointer, so the world is first asked whether a drag
      // from that starting point would be taken. If not, Stop ends the keys' part, and a key held
      // over a panel cannot press the button under it.
      if (world.TakesKeySteering(SteeringKeys::DragStart(width, height)))
        keys.Feed(input, world.screen(), false);
      else
        keys.Stop(input);
      // The bot and the keys have to write to the recorder before this line, as it hands their
      // input over for the coming step.
      world.SetInput(input.TakeFrame());
      world.Step(1.0f / 60);
    }
  }
  // Down and up go into separate frames, so the world sees the press before it sees the release.
  void HandTaps(const std::string& path) {
    GameObject* target = Find(path);
    ASSERT_NE(target, nullptr) << path;
    const Vector2 at = AutoPlayer::ScreenPointOf(*target);
    input.PointerDown(at);
    Frames(1);
    input.PointerUp(at);
    Frames(1);
  }
  // Two frames held, then half a second for the player to finish the move before a position is
  // read.
  void SideKey(int direction) {
    keys.Press(direction);
    Frames(2);
    keys.Release(direction);
    Frames(30);
  }

  // Off unless a test turns it on, so the steering test below has no other hand moving the player.
  bool botPlays = false;
  AutoPlayer bot{world, {}};
  SteeringKeys keys;
  InputRecorder input;
};

// Left and Right on the continue offer: their drag would start on CONTINUE.
TEST_F(WindowHands, TheSteeringKeysPressNoButtonAndSteerAgainOnlyInPlay) {
  Open(Mode::Slash);
  LoseTheLastHeart();
  Seconds(0.5f);  // the offer takes presses
  // Both directions are tried, and the first one again, as a drag either way would begin on the
  // same button.
  for (const int direction : {-1, +1, -1}) SideKey(direction);
  EXPECT_FALSE(Shown("AdCard")) << "no video was asked for";
  EXPECT_TRUE(ContinueShown());
  EXPECT_FALSE(ResultShown());

  level().ContinueGame();
  ui().continuePanel->SetActive(false);
  // Taken before the key is pressed on the waiting panel, so a move kept back until play begins
  // would show as a difference.
  const float x = player().transform().position().x;
  SideKey(+1);
  EXPECT_TRUE(ui().tapPanel->activeSelf()) << "a key on TAP TO START taps nothing";
  TapToStart();
  Frames(30);
  EXPECT_FLOAT_EQ(player().transform().position().x, x) << "no key pressed before play steers it now";
  SideKey(+1);
  // One press moves the player 2 units but not past 1.5: from 0 it ends at 1.5, from -1.5 at 0.5.
  EXPECT_NEAR(player().transform().position().x, std::min(x + 2, 1.5f), 0.01f) << "in play the key steers";
}

// The bot and another hand share the pointer, as in the window (the mouse) and in scripts
// (a tap step): after a pause and a resume that hand tapped, the bot plays on.
class BotAfterPause : public WindowHands, public ::testing::WithParamInterface<Mode> {};

TEST_P(BotAfterPause, PlaysOnAfterAResumeAnotherHandTapped) {
  Open(GetParam());
  botPlays = true;
  // Nobody else taps here, so the bot must also get the level past TAP TO START within these eight
  // seconds.
  Frames(8 * 60);
  ASSERT_TRUE(level().isPlaying);
  const int kills = level().tally.kills;
  ASSERT_GT(kills, 0);
  // The key goes through the recorder because this fixture's frames take their input from there.
  input.KeyDown("escape");
  Frames(1);
  input.KeyUp("escape");
  Frames(30);  // the pause panel opens
  ASSERT_TRUE(ui().pausePanel->activeSelf());
  HandTaps("PausePanel/OnBtnResume");
  ASSERT_TRUE(ui().resumePanel->activeSelf());
  // Three of the twelve seconds go to the resume countdown, which leaves about nine of play for
  // the more than eight further kills asked for below.
  Frames(12 * 60);
  EXPECT_EQ(level().tally.heartsLost, 0);
  EXPECT_GT(level().tally.kills, kills + 8) << "it kept killing after the resume";
}

INSTANTIATE_TEST_SUITE_P(Modes, BotAfterPause, ::testing::Values(Mode::Slash, Mode::Archer),
                         [](const auto& info) { return info.param == Mode::Slash ? "Slash" : "Archer"; });

}  // namespace
}  // namespace trilane
