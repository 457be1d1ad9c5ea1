#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/GlobalData.h"
#include "engine/ParticleSystem.h"
#include "gameplay/InGamePanel.h"
#include "tests/gameplay/LevelFixture.h"

namespace trilane {
namespace {

constexpr float kFrame = 1.0f / 60;

using TimelineTest = LevelFixture;

// Charts of whole levels: run them to the result with hearts that are never lost.
struct ChartCase {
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

INSTANTIATE_TEST_SUITE_P(Charts, MonstersPlacedTest,
                         ::testing::Values(ChartCase{{1, 2, 3, 4, 5, 6, 7}, 6}, ChartCase{{4, 5, 6, 7, 8, 9, 10, 11}, 7},
                                           ChartCase{{1, 2, 3, 4, 5, 6}, 6},
                                           // Fewer than six notes: each gets its monster.
                                           ChartCase{{1, 2, 3}, 3}, ChartCase{{}, 0}));

TEST_F(TimelineTest, StarsComeAtTheThirdsOfTheChartAndProgressRunsPastTheEnd) {
  SetChart(Evenly(7, 10, 90));
  Load(Mode::Archer);
  level().isImortalMode = true;
  TapToStart();
  std::vector<float> starClocks;  // clock at the start of the frame that awarded the star
  float previous = level().timePlay;
  while (starClocks.size() < 3) {
    ASSERT_LT(previous, 100.0f);
    const int before = level().totalStarGet;
    driver.Run(1);
    if (level().totalStarGet > before) starClocks.push_back(previous);
    previous = level().timePlay;
  }
  ASSERT_EQ(starClocks.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(starClocks[i], 30.0f * (i + 1));
    EXPECT_LT(starClocks[i], 30.0f * (i + 1) + kFrame * 1.01f);
  }
  InGamePanel& hud = *ui().inGamePanel;
  RunUntilClock(91);
  EXPECT_GT(hud.pointProgress->transform().position().x, hud.pointEnd->transform().position().x)
      << "past the last note the marker runs beyond the bar";
  EXPECT_EQ(level().totalStarGet, 3);
}

TEST_F(TimelineTest, SlashEndsWithTheCastleThenTheCameraStopThenTheResult) {
  SetChart(Evenly(7, 10, 90));
  Load(Mode::Slash);
  level().isImortalMode = true;
  TapToStart();
  GameObject& castle = *level().castle;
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

TEST_F(TimelineTest, ABurstOfCloseNotesIsScheduledOneMonsterPerFrame) {
  SetChart({1, 2, 3, 4, 5, 6, 20.00f, 20.01f, 20.02f, 30});
  Load(Mode::Archer);
  level().isImortalMode = true;
  TapToStart();
  std::vector<int64_t> frames;
  while (frames.size() < 3 && level().timePlay < 25) {
    const int before = level().tally.monstersPlaced;
    driver.Run(1);
    if (level().tally.monstersPlaced > before) frames.push_back(world.time().frameCount);
  }
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[1] - frames[0], 1);
  EXPECT_EQ(frames[2] - frames[1], 1);
}

TEST_F(TimelineTest, ANoteCloserThanAFifthOfASecondKeepsTheLaneOfTheOneBefore) {
  int drawnAfresh = 0;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    world.random().Seed(seed);
    SetChart({5.00f, 5.10f, 5.25f, 8.0f, 8.25f, 9.0f, 12});
    Load(Mode::Archer);
    EXPECT_EQ(LaneOf(5.10f), LaneOf(5.00f)) << "0.10 s after its predecessor";
    EXPECT_EQ(LaneOf(5.25f), LaneOf(5.10f)) << "0.15 s after its predecessor";
    drawnAfresh += LaneOf(8.25f) != LaneOf(8.0f) ? 1 : 0;
  }
  EXPECT_GT(drawnAfresh, 0) << "0.25 s apart the lane is drawn again";
}

}  // namespace
}  // namespace trilane
