/*
 * Drives the player directly: dragging across the lanes in Slash, shooting in Archer, striking
 * monsters, picking up stars, wearing the equipped effect and losing followers. Touches are queued
 * on the driver by frame number and take effect as frames run, while shots go through the level's
 * tap call and arm a target at once. Stored preferences choose the effect and switch sound and
 * vibration. The effect is stored before the level loads, since loading is what dresses the
 * player, whereas the switches are changed after loading and still take hold.
 */
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/TriggerVolume.h"
#include "engine/Visual.h"
#include "gameplay/DeActiveEffDown.h"
#include "engine/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "gameplay/PoolingArrow.h"
#include "gameplay/PoolingEffectArrow.h"
#include "scenes/WeaponEffects.h"
#include "gameplay/PoolingEffectDeadController.h"
#include "gameplay/StarController.h"
#include "gameplay/StarControllerPiece.h"
#include "tests/support/LevelFixture.h"

namespace trilane {
namespace {

using PlayerTest = LevelFixture;

// A chart whose monsters are all far away, so the player can be tried on an empty lane.
const std::vector<float> kQuietChart = {20, 21, 22, 23, 24, 25, 40};

// Ten percent of the width asks for 0.1 * 20 = 2 units, and each frame covers half of what is
// left: 0 to 1, then 1.5, where the edge stops a player who would go on to 1.75. The edge limits
// the position and not the request; a request cut to 1.5 would give 0.75 on the first frame.
TEST_F(PlayerTest, ADragAsksForTwentyUnitsPerColumnWidthAndTheLaneEdgeHoldsThePlayer) {
  SetChart(kQuietChart);
  Load(Mode::Slash);
  TapToStart();
  driver.Run(2);
  const int64_t press = world.time().frameCount + 1;
  const Vector2 from{540, 500};
  driver.PressAt(press, from).MoveAt(press + 1, from + Vector2{108, 0});  // 10 % of 1080 pixels
  driver.Run(1);
  EXPECT_FLOAT_EQ(player().transform().position().x, 0) << "the press frame only starts the drag";
  const float expected[] = {1.0f, 1.5f, 1.5f, 1.5f};
  for (const float x : expected) {
    driver.Run(1);
    EXPECT_FLOAT_EQ(player().transform().position().x, x);
  }
  driver.ReleaseAt(world.time().frameCount + 1, from + Vector2{108, 0});
  // The new drag counts from the held position, 1.5, and not from the 2 asked for before. Minus 54
  // pixels is minus 1 unit, so the target is 0.5 and the halving steps are 1.0 and 0.75.
  driver.PressAt(world.time().frameCount + 3, from).MoveAt(world.time().frameCount + 4, from - Vector2{54, 0});
  driver.Run(4);
  EXPECT_FLOAT_EQ(player().transform().position().x, 1.0f) << "a new drag asks for 1.5 - 1 from where the player is";
  driver.Run(1);
  EXPECT_FLOAT_EQ(player().transform().position().x, 0.75f);
}

// A lane is the same share of the UI's column on every screen: a landscape window's or a
// tablet's wider screen asks for no longer a drag than the column it shows.
TEST_F(PlayerTest, ADragOfATwentiethOfTheColumnAsksForOneUnitOnEveryScreen) {
  struct Case {
    const char* name;
    Screen screen;
    float twentieth;  // of the column, in screen pixels
  };
  // The column is 9/16 of the screen's height in these cases: 1920 gives 1080, 1080 gives 607.5
  // and 2048 gives 1152. A twentieth of each is the drag listed here.
  const Case cases[] = {
      {"phone", {.width = 1080, .height = 1920, .safeArea = {}}, 54},
      {"landscape", {.width = 1920, .height = 1080, .safeArea = {}}, 30.375f},
      {"tablet", {.width = 1536, .height = 2048, .safeArea = {}}, 57.6f},
  };
  SetChart(kQuietChart);
  for (const Case& c : cases) {
    world.screen().width = c.screen.width;
    world.screen().height = c.screen.height;
    Load(Mode::Slash);
    TapToStart();
    const int64_t press = world.time().frameCount + 1;
    const Vector2 from{static_cast<float>(c.screen.width) / 2, 300};
    driver.PressAt(press, from).MoveAt(press + 1, from + Vector2{c.twentieth, 0});
    driver.Run(3);
    // The destination is read because the position is still closing in on it by halves after three
    // frames.
    EXPECT_NEAR(player()._destination, 1, 1e-4) << c.name;
    // The finger is lifted before the next case, so that its press begins a fresh drag.
    driver.ReleaseAt(world.time().frameCount + 1, from);
    driver.Run(2);
  }
}

TEST_F(PlayerTest, ASecondShotWithinTheArmedMomentIsIgnored) {
  SetChart(kQuietChart);
  Load(Mode::Archer);
  TapToStart();
  level().Tap(0);
  EXPECT_TRUE(player().targetCollider[0]->enabled());
  EXPECT_EQ(player().animator->currentState(), "attack");
  driver.Run(1);
  level().Tap(1);
  EXPECT_FALSE(player().targetCollider[1]->enabled()) << "0.017 s after the first shot";
  driver.Run(1);
  EXPECT_FALSE(player().targetCollider[0]->enabled()) << "disarmed 0.02 s after the shot";
  EXPECT_FALSE(player().isTapedToScreen());
  level().Tap(2);
  EXPECT_TRUE(player().targetCollider[2]->enabled());
  int arrowsShown = 0;
  for (GameObject* arrow : PoolingArrow::instance->arrows) arrowsShown += arrow->activeSelf() ? 1 : 0;
  EXPECT_EQ(arrowsShown, 2);
}

TEST_F(PlayerTest, AnArcherMonsterTouchingThePlayerCostsAndKillsNothing) {
  SetChart(kQuietChart);
  Load(Mode::Archer);
  TapToStart();
  GameObject& monster = ActiveMonsters().front()->gameObject();
  // With play stopped the monster no longer moves, so the six frames test a lasting touch and not
  // one that ends as it runs past.
  level().isPlaying = false;  // it stays on the player
  monster.transform().SetPosition({0, 0, 0.2f});
  driver.Run(6);
  EXPECT_TRUE(monster.activeSelf());
  EXPECT_EQ(level().currentHeart(), 3);
  EXPECT_EQ(level().totalScoreInGame, 0);
}

// The switches as a user sees them, true for on. The preferences hold the opposite, 0 for on and 1
// for off, so the test inverts them when storing.
struct SwitchCase {
  bool soundOn;
  bool musicOn;
  bool vibrateOn;
};

class WeaponSwitchTest : public LevelFixture, public ::testing::WithParamInterface<SwitchCase> {};

// The weapon sound is a sound effect: the sound switch rules it, the music switch does not.
TEST_P(WeaponSwitchTest, TheWeaponSoundFollowsTheSoundSwitchAndTheHapticTheVibrationSwitch) {
  SetChart(kQuietChart);
  Load(Mode::Slash);
  (void)prefs.SetInt(StringUtility::PlayerPerfabsKeySound, GetParam().soundOn ? 0 : 1);
  (void)prefs.SetInt(StringUtility::PlayerPerfabsKeyMusic, GetParam().musicOn ? 0 : 1);
  (void)prefs.SetInt(StringUtility::PlayerPerfabsKeyVibrate, GetParam().vibrateOn ? 0 : 1);
  // The source gets a clip of its own, so that whether it plays depends on the switch and not on
  // what the level had loaded.
  player().playerSource->SetClip(AudioClip::Load({1, 2, 3}, "sword"));
  player().PlaySourceWeapon();
  EXPECT_EQ(player().playerSource->isPlaying(), GetParam().soundOn);
  EXPECT_EQ(haptics.selections, GetParam().vibrateOn ? 1 : 0);
}

// The first two cases set sound and music against each other, which would expose a weapon sound
// tied to the wrong switch. The third turns off vibration alone, and the last turns off
// everything.
INSTANTIATE_TEST_SUITE_P(Switches, WeaponSwitchTest,
                         ::testing::Values(SwitchCase{true, false, true}, SwitchCase{false, true, true},
                                           SwitchCase{true, true, false}, SwitchCase{false, false, false}));

// Seven notes give six monsters, since the last note only marks the end, so six kills with 3
// hearts left means that none got past.
TEST_F(PlayerTest, RunningIntoAMonsterKillsItWithTheChosenStrike) {
  (void)prefs.SetInt(StringUtility::PlayerPerfabsKeyActiveEff, 2);
  SetChart({1, 2, 3, 4, 5, 6, 20});
  Load(Mode::Slash);
  EXPECT_TRUE(player().effect[2]->activeSelf());
  EXPECT_FALSE(player().effect[0]->activeSelf());
  for (MonsterController* m : ActiveMonsters()) {
    Vector3 at = m->transform().position();
    m->transform().SetPosition({0, at.y, at.z});  // every monster on the centre lane
  }
  TapToStart();
  ASSERT_TRUE(RunUntil([&] { return level().tally.kills == 1; }));
  // The monster of note 1 stands at z 1 + 1 * 10 = 11. At clock 0.85 the strike line has reached 1
  // + 8.5 = 9.5, so the accepted window lets the box meet it at most 1.5 units ahead of the line.
  EXPECT_LT(level().timePlay, 1.0f) << "the strike box meets the monster just before its note";
  EXPECT_GT(level().timePlay, 0.85f);
  EXPECT_EQ(level().totalScoreInGame, 1);
  EXPECT_EQ(player().animator->currentState(), "attack01");
  EXPECT_TRUE(player().effSlash[2]->gameObject().activeSelf());
  EXPECT_TRUE(PoolingEffectDeadController::instance->deActiveEffDowns[0]->gameObject().activeSelf());
  RunUntilClock(6.5f);
  EXPECT_EQ(level().tally.kills, 6);
  EXPECT_EQ(level().currentHeart(), 3);
}

// One id is above the table and one below it, so both bounds are covered. The stored number must
// survive the load: falling back to effect 0 changes what is worn, not what is saved.
TEST_F(PlayerTest, AStoredEffectIdOutsideTheTablesIsWornAsEffectZeroAndStaysStored) {
  for (const int stored : {9, -1}) {
    (void)prefs.SetInt(StringUtility::PlayerPerfabsKeyActiveEff, stored);
    SetChart({1, 2, 3, 4, 5, 6, 20});
    Load(Mode::Slash);
    EXPECT_TRUE(player().effect[0]->activeSelf()) << stored;
    EXPECT_EQ(prefs.GetInt(StringUtility::PlayerPerfabsKeyActiveEff, 0), stored);
  }
}

// The equipped effect in both modes: the runner's sword material and glow, the archer's
// bow glow, its arrows' trail and their hit sparks.
TEST_F(PlayerTest, TheEquippedEffectDressesTheSwordTheBowAndTheArrows) {
  constexpr int kSpark = 3;
  (void)prefs.SetInt(StringUtility::PlayerPerfabsKeyActiveEff, kSpark);
  SetChart({1, 2, 3, 4, 5, 6, 20});
  Load(Mode::Slash);
  EXPECT_EQ(player().meshEff->material, "spark");
  EXPECT_EQ(player().effect[kSpark]->GetComponent<ParticleSystem>()->kind, "aura-bolts");
  Load(Mode::Archer);
  EXPECT_TRUE(player().effect[kSpark]->activeSelf());
  // The stored id is also the index into this table, so the arrows and sparks of the Archer level
  // are compared with the same entry that the sword wore.
  const WeaponEffect& spark = WeaponEffects()[kSpark];
  for (GameObject* arrow : PoolingArrow::instance->arrows) EXPECT_EQ(arrow->GetComponent<TrailRenderer>()->color, spark.trail);
  for (GameObject* hit : PoolingEffectArrow::instance->effArrows)
    EXPECT_EQ(hit->GetComponent<ParticleSystem>()->color, spark.glow);
}

// Centring the star puts it in the path of the Slash player, who runs into it and gains a star. In
// Archer the centre target has to be shot, and the star goes without adding to the count.
TEST_F(PlayerTest, AStarPickupIsEatenInSlashAndShotAwayWithoutAwardInArcher) {
  for (const Mode mode : {Mode::Slash, Mode::Archer}) {
    SetChart(kQuietChart);
    Load(mode);
    TapToStart();
    StarController::instance->ShowStar(2);
    GameObject& star = StarController::instance->stars->gameObject();
    Vector3 at = star.transform().position();
    star.transform().SetPosition({0, at.y, at.z});
    if (mode == Mode::Archer) {
      // Targets strike around z 7 and stay armed for a moment only, so the shot waits until the
      // star is almost there.
      RunUntil([&] { return star.transform().position().z <= 7.2f; });
      level().Tap(1);
    }
    ASSERT_TRUE(RunUntil([&] { return !star.activeSelf(); }, 5));
    EXPECT_EQ(level().totalStarGet, mode == Mode::Slash ? 1 : 0);
    EXPECT_EQ(log->Count("Eat Star"), 1);
  }
}

// Follower 2 has fallen completely and is hidden when the replay comes, while follower 1 is 0.1 s
// into a fall of 0.6 s. The replay has to bring back the one and cancel the fall of the other.
TEST_F(PlayerTest, ReplayPutsThePlayerBackWithEveryFollowerRunning) {
  SetChart(kQuietChart);
  Load(Mode::Slash);
  TapToStart();
  RunUntilClock(2);
  player().DeactiveFollowElement(2);
  EXPECT_EQ(player().followsAnimators[2]->currentState(), "Die");
  RunUntil([&] { return !player().followsAnimators[2]->gameObject().activeSelf(); }, 1);
  EXPECT_NEAR(level().timePlay, 2.6f, 0.05f) << "a lost heart's follower falls for 0.6 s";
  player().DeactiveFollowElement(1);
  driver.Run(6);
  player().ReplayGame();  // before follower 1 has finished falling
  EXPECT_EQ(player().transform().position(), Vector3::zero());
  // A full second outlasts the 0.6 s fall, so a hide still pending from before the replay would
  // show up in the checks below.
  driver.Run(60);
  for (int i = 0; i < 3; ++i) {
    Animator& follower = *player().followsAnimators[i];
    EXPECT_TRUE(follower.gameObject().activeSelf()) << i;
    EXPECT_EQ(follower.currentState(), "Run");
    EXPECT_NEAR(follower.transform().position().z, player().transform().position().z + player().followsOffset[i].z,
                1e-3f);
  }
}

}  // namespace
}  // namespace trilane
