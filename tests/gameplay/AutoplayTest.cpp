#include <gtest/gtest.h>

#include "engine/Random.h"
#include "scenes/LevelRun.h"
#include "tests/support/LevelFixture.h"

namespace trilane {
namespace {

// A hundred notes with the gaps real charts have: bursts that keep their lane, lane changes
// a fifth of a second apart, pauses.
std::vector<NoteData> HundredNotes(uint64_t seed) {
  Random random(seed);
  const float gaps[] = {0.05f, 0.1f, 0.2f, 0.21f, 0.25f, 0.3f, 0.4f, 0.6f, 0.8f, 1.0f};
  std::vector<NoteData> notes;
  float t = 1;
  for (int i = 0; i < 100; ++i) {
    notes.push_back(NoteData{.timeAppear = t});
    t += gaps[random.Range(0, static_cast<int>(std::size(gaps)))];
  }
  return notes;
}

// Notes `gap` seconds apart: with gaps of 0.2 s and more every note may change lanes.
std::vector<NoteData> EvenNotes(float gap, int count = 60) {
  std::vector<NoteData> notes;
  for (int i = 0; i < count; ++i) notes.push_back(NoteData{.timeAppear = 1.0f + gap * static_cast<float>(i)});
  return notes;
}

struct RunCase {
  Mode mode;
  bool firstRun;  // tutorials and the HUD intro still to come
};

class AutoplayTest : public LevelFixture, public ::testing::WithParamInterface<RunCase> {
 protected:
  Result<LevelResult> Play(LevelRun::Options options, uint64_t chartSeed = 3) {
    return PlayChart(options, HundredNotes(chartSeed));
  }
  // The Archer tutorial stops with its monster on the circle and waits for the shot that
  // kills it, whoever plays.
  [[nodiscard]] int TutorialsShot() const { return GetParam().mode == Mode::Archer && GetParam().firstRun ? 1 : 0; }
  Result<LevelResult> PlayChart(LevelRun::Options options, std::vector<NoteData> notes) {
    if (GetParam().firstRun)
      for (const char* key : {StringUtility::TutorialSlash, StringUtility::TutorialArcher, StringUtility::TutorialIntro})
        (void)prefs.DeleteKey(key);
    LevelRun::UseChart("Hundred", std::move(notes), GetParam().mode == Mode::Slash, 2);
    LevelRun run(world, options);
    return run.Play();
  }
};

TEST_P(AutoplayTest, TheBotPlaysAPerfectLevel) {
  Result<LevelResult> result = Play({.autoplay = true});
  ASSERT_TRUE(result) << result.error();
  const LevelResult& r = result.value();
  EXPECT_EQ(r.notes, 100);
  EXPECT_EQ(r.monsters, 99);
  EXPECT_EQ(r.kills, r.monsters);
  EXPECT_EQ(r.heartsLost, 0);
  EXPECT_EQ(r.stars, 3);
  EXPECT_EQ(r.score, 99);
  EXPECT_TRUE(r.complete);
  EXPECT_EQ(prefs.GetInt(GetParam().mode == Mode::Slash ? StringUtility::TutorialSlash : StringUtility::TutorialArcher),
            1);
}

TEST_P(AutoplayTest, MissingEveryThirdMonsterWithoutContinuesEndsInAGameOver) {
  Result<LevelResult> result = Play({.autoplay = true, .missEvery = 3, .declineContinue = true});
  ASSERT_TRUE(result) << result.error();
  const LevelResult& r = result.value();
  EXPECT_EQ(r.heartsLost, 3);
  EXPECT_EQ(r.continuesOffered, 1);
  EXPECT_FALSE(r.complete);
  EXPECT_EQ(r.kills, 6) << "the two monsters between each missed one";
  EXPECT_LT(r.clock, 20.0f);
}

TEST_P(AutoplayTest, TakingEveryContinueEndsOnTheFifthDeath) {
  Result<LevelResult> result = Play({.autoplay = true, .missEvery = 3});
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(result.value().continuesOffered, 4);
  EXPECT_EQ(result.value().heartsLost, 15);
  EXPECT_FALSE(result.value().complete);
}

TEST_P(AutoplayTest, WithoutTheBotNothingIsShotOrSteeredButTheLevelStillEnds) {
  Result<LevelResult> result = Play({.autoplay = false, .declineContinue = true});
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(result.value().heartsLost, 3);
  EXPECT_FALSE(result.value().complete);
  if (GetParam().mode == Mode::Archer) {
    EXPECT_EQ(result.value().kills, TutorialsShot()) << "only the shot the tutorial waits for";
  }
}

// A person reacts and moves in finite time: a chart that leaves room for it is played
// without a miss, one whose lane changes come faster than the finger moves is not.
TEST_P(AutoplayTest, APlayerWithAPersonsLimitsKeepsUpOnlyWhereTheChartLeavesTime) {
  const LevelRun::Options person{.autoplay = true, .declineContinue = true, .reactionSeconds = 0.15f, .laneChangeSeconds = 0.15f};
  Result<LevelResult> relaxed = PlayChart(person, EvenNotes(0.4f));
  ASSERT_TRUE(relaxed) << relaxed.error();
  EXPECT_EQ(relaxed.value().heartsLost, 0);
  EXPECT_TRUE(relaxed.value().complete);

  LevelRun::Options slow = person;
  slow.laneChangeSeconds = 0.6f;
  Result<LevelResult> rushed = PlayChart(slow, EvenNotes(0.3f));
  ASSERT_TRUE(rushed) << rushed.error();
  EXPECT_EQ(rushed.value().heartsLost, 3);
  EXPECT_FALSE(rushed.value().complete);
}

TEST_P(AutoplayTest, APlayerActsOnAMonsterOnlyOnceItHasSeenIt) {
  // Monsters appear three seconds before their note: a longer reaction sees each too late.
  Result<LevelResult> result =
      PlayChart({.autoplay = true, .declineContinue = true, .reactionSeconds = 3.5f}, EvenNotes(0.4f));
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(result.value().kills, TutorialsShot());
  EXPECT_EQ(result.value().heartsLost, 3);
}

INSTANTIATE_TEST_SUITE_P(Runs, AutoplayTest,
                         ::testing::Values(RunCase{Mode::Slash, true}, RunCase{Mode::Archer, true},
                                           RunCase{Mode::Slash, false}, RunCase{Mode::Archer, false}));

}  // namespace
}  // namespace trilane
