/*
 * Exercises the ground tiles that are reused as the run goes on, and the camera that trails the
 * player. The tile tests build a streamer with known tiles, then move it by hand or vary the theme
 * and read which tiles show and where they stand. The camera test compares the distance between
 * player and camera before completion, after it and after a replay. The theme reaches the streamer
 * through a static, which has to be set before the streamer is built.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "gameplay/PoolingGround.h"
#include "tests/support/LevelFixture.h"

namespace trilane {
namespace {

// A streamer of its own next to the level's: five tiles 40 apart under a parent at the
// origin, and one tile of the second theme.
class GroundTest : public LevelFixture {
 protected:
  // Appends to both tile lists, so a test that calls this again must clear them first or the new
  // streamer would also be handed the earlier tiles.
  PoolingGround* MakeStreamer(int theme) {
    ConstraintsProperty::themeNumber = theme;
    PoolingGround* streamer = nullptr;
    world.Build([&] {
      GameObject* tiles = world.CreateObject("Tiles");
      for (int i = 0; i < 5; ++i) firstSet.push_back(Hidden("Tile", tiles));
      secondSet.push_back(Hidden("Tile2", tiles));
      streamer = world.CreateObject("Streamer")->AddComponent<PoolingGround>();
      streamer->views = firstSet;
      streamer->views2 = secondSet;
      streamer->firstObsPosition = {0, -0.5f, 40};
      streamer->firstObsPositionView2 = {0, -0.5f, 30};
    });
    return streamer;
  }
  GameObject* Hidden(const char* name, GameObject* parent) {
    GameObject* o = world.CreateObject(name, parent);
    o->SetActive(false);
    return o;
  }

  std::vector<GameObject*> firstSet, secondSet;
};

// The tiles start at z 0, 40, 80, 120 and 160, so a jump is 5 * 40 = 200. With the streamer at
// 141, tile 0 is 141 behind and goes to 200, and a frame later tile 1 goes from 40 to 240. Tile 2
// is 61 behind and stays, which leaves the index at 2.
TEST_F(GroundTest, ATileFarEnoughBehindJumpsTheRingsLengthOnePerFrame) {
  SetChart(Evenly(10, 20, 60));
  Load(Mode::Slash);
  PoolingGround& streamer = *MakeStreamer(1);
  EXPECT_EQ(streamer.offset, (Vector3{0, 0, 200}));
  EXPECT_EQ(firstSet[4]->transform().position(), (Vector3{0, -0.5f, 160}));
  streamer.transform().SetPosition({0, 0, 141});
  driver.Run(2);
  EXPECT_EQ(firstSet[0]->transform().position().z, 0) << "nothing moves before play";
  TapToStart();
  ASSERT_EQ(streamer.currentobs, 1);  // the first frame of play
  EXPECT_EQ(firstSet[0]->transform().position().z, 200);
  EXPECT_EQ(firstSet[1]->transform().position().z, 40) << "one tile per frame";
  driver.Run(1);  // tile 1 is 101 behind as well
  EXPECT_EQ(firstSet[1]->transform().position().z, 240);
  driver.Run(5);
  EXPECT_EQ(firstSet[2]->transform().position().z, 80) << "61 behind is not due";
  EXPECT_EQ(streamer.currentobs, 2);
}

TEST_F(GroundTest, ThemesWithoutATileSetOfTheirOwnUseTheFirst) {
  struct Case {
    int theme;
    bool firstShown;
  };
  for (const Case c : {Case{0, true}, Case{7, true}, Case{1, true}, Case{2, false}}) {
    firstSet.clear();
    secondSet.clear();
    PoolingGround& streamer = *MakeStreamer(c.theme);
    EXPECT_EQ(firstSet[0]->activeSelf(), c.firstShown) << c.theme;
    EXPECT_EQ(secondSet[0]->activeSelf(), !c.firstShown) << c.theme;
    EXPECT_EQ(streamer.obsPoolSize, c.firstShown ? 5 : 1) << c.theme;
    EXPECT_EQ(streamer.currentViews, c.firstShown ? firstSet : secondSet) << c.theme;
  }
}

TEST_F(GroundTest, TheCameraStopsOnceTheLevelIsCompleteAndFollowsAgainAfterAReplay) {
  SetChart(Evenly(10, 2, 20));
  Load(Mode::Slash);
  // Nobody steers here, so hearts must not run out before the camera has been measured.
  level().isImortalMode = true;
  Transform& camera = world.Find("MainCamera")->transform();
  const float gap = player().transform().position().z - camera.position().z;
  TapToStart();
  RunUntilClock(3);
  EXPECT_NEAR(player().transform().position().z - camera.position().z, gap, 1e-3f);
  level().isComplete = true;
  driver.Run(1);
  const float stoppedAt = camera.position().z;
  driver.Run(30);
  EXPECT_EQ(camera.position().z, stoppedAt);
  // Half a second of frames has passed, in which the player runs on while the camera stands still.
  EXPECT_GT(player().transform().position().z - camera.position().z, gap + 1);
  level().RePlay();
  driver.Run(2);
  EXPECT_NEAR(player().transform().position().z - camera.position().z, gap, 1e-3f);
}

}  // namespace
}  // namespace trilane
