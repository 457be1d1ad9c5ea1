#include <gtest/gtest.h>

#include "tests/support/LevelFixture.h"

namespace trilane {
namespace {

using FramePacingTest = LevelFixture;

// The window halves its frame rate only on the frames the game calls restful: those of a
// level waiting on "TAP TO START", in both modes, and none once the level plays.
TEST_F(FramePacingTest, OnlyALevelWaitingForItsFirstTapHasRestfulFrames) {
  for (const Mode mode : {Mode::Slash, Mode::Archer}) {
    SCOPED_TRACE(mode == Mode::Slash ? "Slash" : "Archer");
    SetChart(Evenly(8, 3, 10));
    Load(mode);
    driver.Run(1);
    EXPECT_TRUE(world.restfulFrame());
    TapToStart();
    driver.Run(1);
    EXPECT_FALSE(world.restfulFrame());
  }
}

TEST(FramePacingHint, HoldsForTheFrameItIsGivenIn) {
  World world;
  struct Rests : Component {
    bool rest = true;
    void Update() override {
      if (rest) world().HintRestfulFrame();
    }
  };
  Rests* rests = world.CreateObject("o")->AddComponent<Rests>();
  world.Step(0.02f);
  EXPECT_TRUE(world.restfulFrame());
  rests->rest = false;
  world.Step(0.02f);
  EXPECT_FALSE(world.restfulFrame());
}

}  // namespace
}  // namespace trilane
