/*
 * Checks what happens at which moment of the level clock: when monsters are placed and in which
 * lane, when stars, tutorials and the ending come, and how deaths, continues and pauses interrupt
 * play. A test sets a chart, loads a mode, taps to start, then runs frames until a condition holds
 * and compares the clock with the time worked out from the notes. Tests that must outlive their
 * monsters switch on the immortal mode after loading, because nobody plays for them. Random seeds
 * and deleted tutorial flags also have to be set before the load that uses them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/GlobalData.h"
#include "engine/ParticleSystem.h"
#include "engine/AudioSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/InGamePanel.h"
#include "gameplay/MusicGameController.h"
#include "engine/ui/Button.h"
#include "gameplay/TutorialPanel.h"
#include "tests/support/LevelFixture.h"

namespace trilane {
namespace {

// One simulated frame in seconds. Conditions are looked at once per frame, so an event due at time
// t may be seen up to this much later, and the tests allow for it.
constexpr float kFrame = 1.0f / 60;

using TimelineTest = LevelFixture;

// Charts of whole levels: run them to the result with hearts that are never lost.
struct ChartCase {
  // Note times in seconds, in ascending order. The other field is how many of them end up with a
  // monster.
  std::vector<float> notes;
  int monsters;
};

class MonstersPlacedTest : public LevelFixture, public ::testing::WithParamInterface<ChartCase> {};

TEST_P(MonstersPlacedTest, TheLastNoteOfALongChartMarksTheEndAndGetsNoMonster) {
  SetChart(GetParam().notes);
  Load(Mode::Archer);
  level().isImortalMode = true;
  TapToStart();
  ASSERT_TRUE(RunUntil([&] { return ResultShown(); }));
  EXPECT_EQ(level().tally.monstersPlaced, GetParam().monsters);
  EXPECT_TRUE(log->Contains("Finish Gaame"));
}

// Seven notes give 6 monsters and eight give 7, the last note being kept as the end mark. Six
// notes are the boundary: all six get a monster. The empty chart has to reach the result as well,
// with none placed.
INSTANTIATE_TEST_SUITE_P(Charts, MonstersPlacedTest,
                         ::testing::Values(ChartCase{{1, 2, 3, 4, 5, 6, 7}, 6}, ChartCase{{4, 5, 6, 7, 8, 9, 10, 11}, 7},
                                           ChartCase{{1, 2, 3, 4, 5, 6}, 6},
                                           // Fewer than six notes: each gets its monster.
                                           ChartCase{{1, 2, 3}, 3}, ChartCase{{}, 0}));

// The last note is at 90, so the stars are due at 30, 60 and 90.
TEST_F(TimelineTest, StarsComeAtTheThirdsOfTheChartAndProgressStopsAtTheEnd) {
  SetChart(Evenly(7, 10, 90));
  Load(Mode::Archer);
  level().isImortalMode = true;
  TapToStart();
  std::vector<float> starClocks;  // clock at the start of the frame that awarded the star
  float previous = level().timePlay;
  while (starClocks.size() < 3) {
    // Ends the test if a star never comes; otherwise the loop would run for ever.
    ASSERT_LT(previous, 100.0f);
    const int before = level().totalStarGet;
    driver.Run(1);
    // The clock from before the frame is recorded, as that is the time the frame started from. It
    // must have reached the third already and be less than one frame past it, with one percent of
    // slack for rounding.
    if (level().totalStarGet > before) starClocks.push_back(previous);
    previous = level().timePlay;
  }
  ASSERT_EQ(starClocks.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(starClocks[i], 30.0f * (i + 1));
    EXPECT_LT(starClocks[i], 30.0f * (i + 1) + kFrame * 1.01f);
  }
  InGamePanel& hud = *ui().inGamePanel;
  // Clock 91 is past the last note but before the Archer result at 94, so the HUD is still the one
  // in play.
  RunUntilClock(91);
  EXPECT_FLOAT_EQ(hud.pointProgress->transform().position().x, hud.pointEnd->transform().position().x)
      << "past the last note the marker waits at the bar's end";
  EXPECT_EQ(level().totalStarGet, 3);
}

// Counted from the last note at 90, the castle appears at once, the camera stops 2 s later and the
// result follows at 4.5 s.
TEST_F(TimelineTest, SlashEndsWithTheCastleThenTheCameraStopThenTheResult) {
  SetChart(Evenly(7, 10, 90));
  Load(Mode::Slash);
  level().isImortalMode = true;
  TapToStart();
  GameObject& castle = *level().castle;
  // Each wait goes on from where the previous one stopped, so the three have to be asked for in
  // the order in which they happen.
  const float castleAt = ClockWhen([&] { return castle.activeSelf(); });
  const float stopAt = ClockWhen([&] { return level().isComplete; });
  const float resultAt = ClockWhen([&] { return ResultShown(); });
  for (auto [at, after] : {std::pair{castleAt, 90.0f}, {stopAt, 92.0f}, {resultAt, 94.5f}}) {
    EXPECT_GT(at, after);
    EXPECT_LE(at - kFrame, after + 1e-3f);
  }
  EXPECT_FLOAT_EQ(castle.transform().position().z, 1 + 94.5f * 10) << "the strike line meets it at the result";
  EXPECT_FALSE(level().isPlaying);
}

// Archer has no castle phase to wait for: the effects start 1 s after the last note and the result
// comes 4 s after it. The finish is logged once, although frames go on running between the two.
TEST_F(TimelineTest, ArcherEndsWithTheEffectsThenTheResult) {
  SetChart(Evenly(7, 10, 90));
  Load(Mode::Archer);
  level().isImortalMode = true;
  TapToStart();
  ParticleSystem& firework = *level().particleSystemsEndGame.front();
  const float effectsAt = ClockWhen([&] { return firework.isPlaying(); });
  const float resultAt = ClockWhen([&] { return ResultShown(); });
  for (auto [at, after] : {std::pair{effectsAt, 91.0f}, {resultAt, 94.0f}}) {
    EXPECT_GT(at, after);
    EXPECT_LE(at - kFrame, after + 1e-3f);
  }
  EXPECT_TRUE(level().isComplete);
  EXPECT_EQ(log->Count("Finish Gaame"), 1);
}

// The three close notes span 0.02 s, hardly more than one frame, yet their monsters must arrive on
// three successive frames. The first six notes are placed by the load, and the note at 30 is the
// end mark and gets none.
TEST_F(TimelineTest, ABurstOfCloseNotesIsScheduledOneMonsterPerFrame) {
  SetChart({1, 2, 3, 4, 5, 6, 20.00f, 20.01f, 20.02f, 30});
  Load(Mode::Archer);
  level().isImortalMode = true;
  TapToStart();
  std::vector<int64_t> frames;
  // The clock limit stops the loop if fewer than three monsters come, and the size check below
  // then reports it.
  while (frames.size() < 3 && level().timePlay < 25) {
    const int before = level().tally.monstersPlaced;
    driver.Run(1);
    if (level().tally.monstersPlaced > before) frames.push_back(world.time().frameCount);
  }
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[1] - frames[0], 1);
  EXPECT_EQ(frames[2] - frames[1], 1);
}

// The gap is measured from the note directly before. 5.25 is 0.25 s after 5.00 but 0.15 s after
// 5.10, so it still keeps the lane, and all three share one.
TEST_F(TimelineTest, ANoteCloserThanAFifthOfASecondKeepsTheLaneOfTheOneBefore) {
  int drawnAfresh = 0;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    world.random().Seed(seed);
    SetChart({5.00f, 5.10f, 5.25f, 8.0f, 8.25f, 9.0f, 12});
    Load(Mode::Archer);
    EXPECT_EQ(LaneOf(5.10f), LaneOf(5.00f)) << "0.10 s after its predecessor";
    EXPECT_EQ(LaneOf(5.25f), LaneOf(5.10f)) << "0.15 s after its predecessor";
    // A fresh draw can land on the same lane by chance, so twelve seeds are tried and a single
    // difference is enough.
    drawnAfresh += LaneOf(8.25f) != LaneOf(8.0f) ? 1 : 0;
  }
  EXPECT_GT(drawnAfresh, 0) << "0.25 s apart the lane is drawn again";
}

struct ModeCase {
  Mode mode;
  float firstMonsterX;  // a first-time player's first monster
  float zOfNote12_5;    // where the monster of a note at 12.5 s is placed at level start
  float tutorialLead;   // when the tutorial starts after the first note (Archer: its monster on the circle)
};

class ModeTimelineTest : public LevelFixture, public ::testing::WithParamInterface<ModeCase> {};

// 12.5 is the sixth note, the last to get its monster at load. In Slash it stands at 1 + 12.5 * 10
// = 126, in Archer at 7 + 12.7 * 10 = 134.
TEST_P(ModeTimelineTest, ANoteIsPlacedWhereItMeetsTheStrikeLineOnItsTime) {
  SetChart({2, 4, 6, 8, 10, 12.5f, 20});
  Load(GetParam().mode);
  EXPECT_FLOAT_EQ(MonsterFor(12.5f)->transform().position().z, GetParam().zOfNote12_5);
}

TEST_P(ModeTimelineTest, AFirstTimePlayerMeetsTheFirstMonsterWhereTheTutorialPointsAndWalksThroughIt) {
  const char* flag = GetParam().mode == Mode::Slash ? StringUtility::TutorialSlash : StringUtility::TutorialArcher;
  (void)prefs.DeleteKey(flag);
  // Six seeds show that the first lane is fixed for a new player and not a lucky draw. The last of
  // these loads is the one played below.
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    world.random().Seed(seed);
    SetChart({3, 4, 5, 6, 7, 8, 9});
    Load(GetParam().mode);
    EXPECT_FLOAT_EQ(LaneOf(3), GetParam().firstMonsterX) << "seed " << seed;
  }
  TapToStart();
  const float startedAt = ClockWhen([&] { return level().isPlayingTuto(); });
  // The first note is at 3, so the tutorial is due at 2.4 in Slash, with the monster still 6 units
  // from the strike line, and at 3.2 in Archer. Play stops while it is open.
  EXPECT_GE(startedAt, 3 + GetParam().tutorialLead);
  EXPECT_LT(startedAt - kFrame, 3 + GetParam().tutorialLead);
  EXPECT_FALSE(level().isPlaying);
  TutorialPanel& panel = *ui().tutorialPanel;
  EXPECT_TRUE(panel.gameObject().activeSelf());
  for (int tap = 0; tap < 2; ++tap) TapOn(panel.gameObject());
  if (GetParam().mode == Mode::Archer)  // the third step points at a shoot button and waits for it
    TapOn(ui().tapInGamePanel->GetComponentsInChildren<Button>()[panel.pointedShootButton]->gameObject());
  else
    TapOn(panel.gameObject());
  EXPECT_EQ(prefs.GetInt(flag), 1) << "the third tap stores the tutorial as done";
  EXPECT_EQ(panel.textTapTuto->text, "TAP TO START");
  EXPECT_FALSE(level().isPlaying);
  // The third tap saved the flag but left the level stopped; this fourth tap closes the panel and
  // lets play go on.
  TapOn(panel.gameObject());
  EXPECT_TRUE(level().isPlaying);
  EXPECT_FALSE(panel.gameObject().activeSelf());
  panel.TapNextStep();  // a fifth step does nothing
  EXPECT_TRUE(level().isPlaying);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeTimelineTest,
                         ::testing::Values(ModeCase{Mode::Slash, -2, 1 + 12.5f * 10, -0.6f},
                                           ModeCase{Mode::Archer, 0, 7 + (12.5f + 0.2f) * 10, 0.2f}));

// The tutorial is due 0.6 s before the first note, here at 0.5 - 0.6 = -0.1. That is already past
// when the clock stands at 0, so it opens during the load.
TEST_F(TimelineTest, AChartStartingInsideTheTutorialLeadStartsTheTutorialBeforeTheFirstTap) {
  (void)prefs.DeleteKey(StringUtility::TutorialSlash);
  SetChart({0.5f, 1, 2, 3, 4, 5, 6});
  Load(Mode::Slash);
  EXPECT_TRUE(level().isPlayingTuto());
  EXPECT_FLOAT_EQ(level().timePlay, 0);
}

TEST_F(TimelineTest, AContinueClearsEveryMonsterDueWithinTwoSeconds) {
  SetChart({1, 2, 3, 4, 5, 6, 41.9f, 42.0f, 50});
  Load(Mode::Archer);
  level().isImortalMode = true;
  TapToStart();
  RunUntilClock(39.5f);
  ASSERT_NE(MonsterFor(41.9f), nullptr);
  // The clock is set by hand, and no frame runs before the clearing, so the notes are exactly 1.9
  // s and 2.0 s ahead. The first is cleared and the second stays, so the limit itself is excluded.
  level().timePlay = 40;
  spawner().ClearNearMonsterContinue();
  EXPECT_EQ(MonsterFor(41.9f), nullptr);
  EXPECT_NE(MonsterFor(42.0f), nullptr);
}

// Archer without a single shot: every monster reaches the heart-loss zone.
TEST_F(TimelineTest, ThreeHeartsThenTheContinueIsOffered) {
  // The first two losses each lower the count and flash red for 0.2 s. The third offers the
  // continue instead and leaves the count at 1, although all the heart icons end up hidden.
  SetChart({2, 3, 4, 5, 6, 7, 12});
  Load(Mode::Archer);
  TapToStart();
  InGamePanel& hud = *ui().inGamePanel;
  ASSERT_TRUE(RunUntil([&] { return level().currentHeart() == 2; }));
  EXPECT_EQ(cameraEffects.flashes.size(), 1u);
  ASSERT_TRUE(RunUntil([&] { return level().currentHeart() == 1; }));
  ASSERT_EQ(cameraEffects.flashes.size(), 2u);
  EXPECT_EQ(cameraEffects.flashes[0].color.r, 1);
  EXPECT_EQ(cameraEffects.flashes[0].color.g, 0);
  EXPECT_FLOAT_EQ(cameraEffects.flashes[0].seconds, 0.2f);
  ASSERT_TRUE(RunUntil([&] { return ContinueShown(); }));
  EXPECT_FALSE(level().isPlaying);
  EXPECT_EQ(level().currentHeart(), 1);
  EXPECT_EQ(cameraEffects.flashes.size(), 2u) << "the last heart stops the level without a flash";
  EXPECT_TRUE(log->Contains("Continue"));
  EXPECT_TRUE(log->Contains("Hreeeee"));
  driver.Run(30);
  for (RectTransform* heart : hud.hearts) EXPECT_FALSE(heart->gameObject().activeSelf());
}

// Four continues are offered, two before the replay and two after it; the replay does not reset
// the count, so the next death ends in the result. The dense chart keeps monsters coming for every
// attempt.
TEST_F(TimelineTest, TheFifthDeathInOneSceneGoesToTheResultEvenAcrossReplays) {
  SetChart(Evenly(120, 2, 120));
  Load(Mode::Archer);
  TapToStart();
  // An assertion that fails in here leaves the lambda but not the test, so later steps would still
  // run. After a continue the hearts are back at 3, and the level waits for another tap.
  auto dieAndContinue = [&] {
    ASSERT_TRUE(RunUntil([&] { return ContinueShown(); }));
    ui().continuePanel->SetActive(false);
    level().ContinueGame();
    EXPECT_EQ(level().currentHeart(), 3);
    EXPECT_TRUE(ui().tapPanel->activeSelf());
    TapToStart();
  };
  dieAndContinue();
  dieAndContinue();
  level().RePlay();
  TapToStart();
  dieAndContinue();
  dieAndContinue();
  ASSERT_TRUE(RunUntil([&] { return ResultShown(); }));
  EXPECT_FALSE(ContinueShown());
  EXPECT_EQ(level().continuesOffered(), 4);
  EXPECT_TRUE(log->Contains("GameOver"));
}

TEST_F(TimelineTest, PausingFreezesTheClockAndResumingFadesTheMusicBackIn) {
  SetChart(Evenly(10, 5, 50));
  Load(Mode::Archer);
  level().isImortalMode = true;
  TapToStart();
  RunUntilClock(6);
  level().PauseGame();
  const float frozen = level().timePlay;
  const float frozenZ = ActiveMonsters().front()->transform().position().z;
  driver.Run(120);
  EXPECT_EQ(level().timePlay, frozen);
  EXPECT_EQ(ActiveMonsters().front()->transform().position().z, frozenZ);
  EXPECT_TRUE(ui().pausePanel->activeSelf());
  // Resuming takes two calls: this one swaps the pause panel for the resume panel, and the next
  // one sets the clock and the music going again.
  level().ResumeGame();
  EXPECT_TRUE(ui().resumePanel->activeSelf());
  EXPECT_FALSE(ui().pausePanel->activeSelf());
  level().ResumeGamePlay();
  AudioSource& music = *MusicGameController::instance()->audioSource;
  EXPECT_FLOAT_EQ(music.volume(), 0);
  // After 9 frames, 0.15 s, the fade is under way, and after 19 frames, about 0.32 s, it has to be
  // finished.
  driver.Run(9);
  EXPECT_GT(music.volume(), 0);
  EXPECT_LT(music.volume(), 1);
  driver.Run(10);
  EXPECT_FLOAT_EQ(music.volume(), 1);
  EXPECT_GT(level().timePlay, frozen);
}

// Themes count from 1 and the fog table from 0, so theme 6 takes entry 5. Themes -1, 0 and 7 lie
// just outside and take entry 0.
struct ThemeCase {
  int theme;
  int colourIndex;
};

class ThemeColourTest : public LevelFixture, public ::testing::WithParamInterface<ThemeCase> {};

// A theme outside the fog table takes theme 1's colours, as the ground does.
TEST_P(ThemeColourTest, TheSongsThemeColoursTheFogAndTheSky) {
  SetChart({1, 2, 3, 4, 5, 6, 7}, GetParam().theme);
  Load(Mode::Slash);
  const Color expected = GlobalData::instance->colorFogs[GetParam().colourIndex];
  EXPECT_EQ(world.renderSettings().fogColor, expected);
  EXPECT_EQ(world.renderSettings().backgroundColor, expected);
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeColourTest,
                         ::testing::Values(ThemeCase{1, 0}, ThemeCase{6, 5}, ThemeCase{0, 0}, ThemeCase{7, 0},
                                           ThemeCase{-1, 0}));

// Five awards against a limit of three: the extra two leave the count at 3, and the three HUD
// stars stay lit.
TEST_F(TimelineTest, AStarBeyondTheThirdIsNotCounted) {
  SetChart({1, 2, 3, 4, 5, 6, 9});
  Load(Mode::Slash);
  for (int i = 0; i < 5; ++i) level().AddStar();
  EXPECT_EQ(level().totalStarGet, 3);
  for (RectTransform* star : ui().inGamePanel->stars) EXPECT_TRUE(star->gameObject().activeSelf());
}

// With the flag deleted, the first tap brings up the HUD and the intro but does not start play.
// The tap on the intro hides it, stores 1 so that it is not shown again, and starts the level.
TEST_F(TimelineTest, TheFirstTapOfAnInstallOpensTheIntroAndItsTapStartsPlay) {
  (void)prefs.DeleteKey(StringUtility::TutorialIntro);
  SetChart({5, 6, 7, 8, 9, 10, 12});
  Load(Mode::Archer);
  TapOn(*ui().tapPanel);
  InGamePanel& hud = *ui().inGamePanel;
  EXPECT_TRUE(hud.gameObject().activeSelf());
  EXPECT_TRUE(ui().tapInGamePanel->activeSelf()) << "the shoot buttons come with the HUD";
  EXPECT_TRUE(hud.blackTutorial->activeSelf());
  EXPECT_TRUE(hud.textProgressBarTutorial->activeSelf());
  EXPECT_FALSE(level().isPlaying);
  TapOn(*hud.blackTutorial);
  EXPECT_FALSE(hud.blackTutorial->activeSelf());
  EXPECT_FALSE(hud.textHeartTutorial->activeSelf());
  EXPECT_EQ(prefs.GetInt(StringUtility::TutorialIntro), 1);
  EXPECT_TRUE(level().isPlaying);
}

}  // namespace
}  // namespace trilane
