/*
 * Follows monsters to the places where they stop counting: the strike box, an armed target, the
 * heart-loss zone and the collector. Each test loads a chart whose remaining notes lie far off, so
 * the hearts, kills and score it reads come from the monsters it has singled out. Several tests
 * move a monster by hand to choose what it touches, then run frames until the hit has been
 * handled.
 */
#include <gtest/gtest.h>

#include "engine/ParticleSystem.h"
#include "engine/ObjectPool.h"
#include "gameplay/DeActiveEffDown.h"
#include "gameplay/PoolingEffectDeadController.h"
#include "tests/support/LevelFixture.h"

namespace trilane {
namespace {

using HitsTest = LevelFixture;

TEST_F(HitsTest, AnArcherMonsterCostsOneHeartAtTheZoneAndLeavesAtTheCollector) {
  SetChart({2, 20, 21, 22, 23, 24, 30});
  Load(Mode::Archer);
  TapToStart();
  GameObject& monster = MonsterFor(2)->gameObject();
  ASSERT_TRUE(RunUntil([&] { return level().currentHeart() == 2; }, 5));
  EXPECT_TRUE(monster.activeSelf()) << "it runs on past the heart-loss zone";
  ASSERT_TRUE(RunUntil([&] { return !monster.activeSelf(); }, 2));
  EXPECT_LT(monster.transform().position().z, 0.0f);
  driver.Run(30);
  EXPECT_EQ(level().currentHeart(), 2);
  EXPECT_EQ(level().tally.heartsLost, 1);
}

// In Slash the two monsters pass at x -2 and 2 while the player stays at 0, so neither is struck
// and the hearts go from 3 to 1. In Archer a monster put straight behind the player is hidden with
// all 3 hearts left.
TEST_F(HitsTest, TheSlashCollectorCostsAHeartPerMonsterTheArcherOneNone) {
  SetChart({1, 1.5f, 20, 21, 22, 23, 30});
  Load(Mode::Slash);
  for (const float t : {1.0f, 1.5f}) {
    Vector3 at = MonsterFor(t)->transform().position();
    MonsterFor(t)->transform().SetPosition({t == 1 ? -2.0f : 2.0f, at.y, at.z});  // both beside the player
  }
  TapToStart();
  RunUntilClock(2.5f);
  EXPECT_EQ(level().currentHeart(), 1);
  EXPECT_EQ(MonsterFor(1), nullptr);
  EXPECT_EQ(MonsterFor(1.5f), nullptr);

  SetChart({20, 21, 22, 23, 24, 25, 30});
  Load(Mode::Archer);
  TapToStart();
  GameObject& monster = ActiveMonsters().front()->gameObject();
  monster.transform().SetPosition({0, 0, -3});
  driver.Run(3);
  EXPECT_FALSE(monster.activeSelf());
  EXPECT_EQ(level().currentHeart(), 3);
}

TEST_F(HitsTest, TenKillsInOneStepGrowAPoolOfFourDeathEffectsToTen) {
  SetChart({20, 21, 22, 23, 24, 25, 30});
  Load(Mode::Slash);
  auto& effects = PoolingEffectDeadController::instance->deActiveEffDowns;
  ASSERT_EQ(effects.size(), 4u);
  for (int i = 0; i < 10; ++i) {
    MonsterController* m = ObjectPool<MonsterController>::Take(spawner().monsterControllers, spawner().gameObject());
    m->transform().SetPosition({0, 0, 1.2f});  // inside the strike box
  }
  // The run stops at the first frame with a kill, so a count of ten proves that all of them died
  // together and each needed an effect at once.
  ASSERT_TRUE(RunUntil([&] { return level().tally.kills > 0; }, 1));
  EXPECT_EQ(level().tally.kills, 10);
  EXPECT_EQ(effects.size(), 10u);
  for (DeActiveEffDown* effect : effects) EXPECT_TRUE(effect->gameObject().activeSelf());
  driver.RunSeconds(0.6f);
  for (DeActiveEffDown* effect : effects) EXPECT_FALSE(effect->gameObject().activeSelf()) << "hidden when played";
  PoolingEffectDeadController::instance->Spawn({0, 0, 5});
  EXPECT_EQ(effects.size(), 10u) << "a hidden effect is reused";
}

TEST_F(HitsTest, AnArmedTargetKillsTheMonsterInsideIt) {
  SetChart({1, 20, 21, 22, 23, 24, 30});
  Load(Mode::Archer);
  TapToStart();
  MonsterController& monster = *MonsterFor(1);
  const float laneX = monster.transform().position().x;
  // Lanes at x -2, 0 and 2 become targets 0, 1 and 2.
  const int target = static_cast<int>(laneX / 2 + 1);
  // An Archer monster starts at z 7 + (1 + 0.2) * 10 = 19 and comes 10 nearer per second, so at
  // clock 1.2 it is at 7, on the circle.
  ASSERT_TRUE(RunUntil([&] { return level().timePlay >= 1.2f; }, 2));
  level().Tap((target + 1) % 3);  // the wrong lane
  // These frames also let the first shot disarm; a second tap while it is armed would be ignored.
  driver.Run(3);
  EXPECT_TRUE(monster.gameObject().activeSelf());
  level().Tap(target);
  driver.Run(3);
  EXPECT_FALSE(monster.gameObject().activeSelf());
  EXPECT_EQ(level().totalScoreInGame, 1);
  EXPECT_EQ(level().currentHeart(), 3);
}

}  // namespace
}  // namespace trilane
