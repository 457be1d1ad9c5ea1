/*
 * Fires arrows from a minimal pool and checks the random flight path, how the pool grows under
 * quick shots, and when an arrow lands and becomes free again. The tests drive time only through
 * Frames, so their timings are counts of 1/60 s steps, and they read an object's active state to
 * tell whether it is in use.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "gameplay/PoolingArrow.h"
#include "gameplay/PoolingEffectArrow.h"

namespace trilane {
namespace {

constexpr float kFrame = 1.0f / 60;

// An arrow pool and a hit-effect pool of one item each, as small as a scene may make them.
class ArrowTest : public ::testing::Test {
 protected:
  ArrowTest() {
    world.Build([&] {
      arrows = world.CreateObject("Arrows")->AddComponent<PoolingArrow>();
      GameObject* arrow = world.CreateObject("Arrow", &arrows->gameObject());
      arrow->SetActive(false);
      arrows->arrows.push_back(arrow);
      hits = world.CreateObject("Hits")->AddComponent<PoolingEffectArrow>();
      GameObject* hit = world.CreateObject("Hit", &hits->gameObject());
      hit->SetActive(false);
      hits->effArrows.push_back(hit);
    });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }

  World world;
  PoolingArrow* arrows = nullptr;
  PoolingEffectArrow* hits = nullptr;
};

TEST_F(ArrowTest, AShotCurvesUpFromTheBowAndEndsHalfAUnitShortOfTheTarget) {
  // The middle points are random, so twenty seeds test their ranges. They spread around the
  // straight line: a quarter of the way to x = 2 is 0.5, and p[1].x may lie 0.5 to either side.
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    world.random().Seed(seed);
    arrows->SpawArrow({0, 1, 0}, {2, 0, 7});
    const auto& p = arrows->_pathMovePreview;
    EXPECT_EQ(arrows->_pathMove[0], (Vector3{0, 1, 0}));
    EXPECT_EQ(p[0], (Vector3{0, 1, 0}));
    EXPECT_GE(p[1].x, 0.0f);
    EXPECT_LE(p[1].x, 1.0f);
    EXPECT_GE(p[1].y, 1.25f);
    EXPECT_LE(p[1].y, 1.75f);
    EXPECT_FLOAT_EQ(p[1].z, 1.75f);
    EXPECT_GE(p[2].x, 1.0f);
    EXPECT_LE(p[2].x, 2.0f);
    EXPECT_GE(p[2].y, 0.35f);
    EXPECT_LE(p[2].y, 0.75f);
    EXPECT_FLOAT_EQ(p[2].z, 5.25f);
    EXPECT_EQ(p[3], (Vector3{2, 0, 6.5f}));
  }
}

TEST_F(ArrowTest, ThreeShotsWithinTheFlightTimeCopyTheOnlyArrowTwice) {
  // Shots are 4 frames apart, so the third comes 8 frames (0.13 s) after the first, which is still
  // in its 0.2 s flight. No arrow is free, and the pool grows from one to three.
  for (int shot = 0; shot < 3; ++shot) {
    arrows->SpawArrow({0, 1, 0}, {static_cast<float>(shot) - 1, 0, 7});
    Frames(4);
  }
  ASSERT_EQ(arrows->arrows.size(), 3u);
  for (GameObject* arrow : arrows->arrows) {
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_EQ(arrow->transform().parent(), &arrows->transform());
  }
  EXPECT_NE(arrows->arrows[0]->transform().position(), arrows->arrows[2]->transform().position());
}

TEST_F(ArrowTest, TheArrowLandsAfterAFifthOfASecondAndIsGoneHalfASecondLater) {
  arrows->SpawArrow({0, 1, 0}, {2, 0, 7});
  GameObject& arrow = *arrows->arrows[0];
  GameObject& hit = *hits->effArrows[0];
  // 11 frames are 0.183 s, just short of the flight time; two more make 0.217 s, just past it.
  Frames(11);
  EXPECT_FALSE(hit.activeSelf());
  Frames(2);  // 0.2 s of flight from the frame after the shot
  EXPECT_TRUE(hit.activeSelf());
  EXPECT_EQ(hit.transform().position(), (Vector3{2, 0, 6.5f}));
  EXPECT_EQ(arrow.transform().position(), (Vector3{2, 0, 6.5f}));
  Frames(28);  // 0.68 s after the shot
  EXPECT_TRUE(arrow.activeSelf());
  // 43 frames in all are 0.717 s, past the 0.2 s of flight plus the half second the arrow stays.
  Frames(2);
  EXPECT_FALSE(arrow.activeSelf());
  arrows->SpawArrow({0, 1, 0}, {2, 0, 7});
  EXPECT_EQ(arrows->arrows.size(), 1u) << "a landed arrow returns to the pool";
}

}  // namespace
}  // namespace trilane
