/*
 * Checks visual effects by their data, without drawing: the particles computed from an emitter's
 * state, the points a trail keeps, and a camera's layer mask. The particle tests change the time
 * or seed of one state and call Emit again, while the trail test steps a world so that points age.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "render/ParticleLooks.h"
#include "engine/render/TrailRenderer.h"

namespace trilane {
namespace {

TEST(ParticleLooks, BurstSpreadsFromItsOriginFadesAndEnds) {
  EmitterState burst{"death-burst", Color(1, 0.5f, 0.2f), 0.5f, false, 0.1f, 3, {2, 1, 10}, 1};
  const auto early = ParticleLooks::Emit(burst);
  ASSERT_FALSE(early.empty());
  for (const Particle& p : early) EXPECT_LT(Vector3::Distance(p.position, {2, 1, 10}), 1.5f);
  EXPECT_NE(early[0].position, early[1].position);

  burst.time = 0.45f;
  const auto late = ParticleLooks::Emit(burst);
  // The checks below compare particles by index, so both calls must return the same number.
  ASSERT_EQ(late.size(), early.size());
  EXPECT_LT(late[0].color.a, early[0].color.a);
  EXPECT_GT(Vector3::Distance(late[0].position, {2, 1, 10}), Vector3::Distance(early[0].position, {2, 1, 10}));

  burst.time = 0.5f;
  EXPECT_TRUE(ParticleLooks::Emit(burst).empty());
  burst.time = 0.1f;
  burst.seed = 4;  // a neighbour effect throws its particles elsewhere
  EXPECT_NE(ParticleLooks::Emit(burst)[0].position, early[0].position);
}

TEST(ParticleLooks, LoopingAuraKeepsEmittingAroundAMovingOrigin) {
  EmitterState aura{"weapon-aura", Color::white(), 1, true, 0, 1, {0, 0, 50}, 1};
  // The later times lie many cycles on, where a burst would long have ended.
  for (float t : {0.3f, 7.25f, 100.6f}) {
    aura.time = t;
    const auto particles = ParticleLooks::Emit(aura);
    ASSERT_FALSE(particles.empty()) << t;
    for (const Particle& p : particles) EXPECT_NEAR(p.position.z, 50, 3);
  }
}

TEST(TrailRenderer, KeepsRecentPlacesAndStartsEmptyWhenShownAgain) {
  World world;
  GameObject* arrow = world.CreateObject("arrow");
  auto* trail = arrow->AddComponent<TrailRenderer>();
  trail->time = 0.2f;
  // Each step moves the arrow by 1 and takes 0.05 s, so 0.2 s spans four steps and at most five
  // points.
  for (int i = 0; i < 10; ++i) {
    arrow->transform().localPosition = {0, 0, static_cast<float>(i)};
    world.Step(0.05f);
  }
  ASSERT_FALSE(trail->points().empty());
  EXPECT_LE(trail->points().size(), 5u);  // older than 0.2 s are gone
  EXPECT_FLOAT_EQ(trail->points().back().position.z, 9);

  // No step runs between hiding and showing, so the switch itself has to clear the points.
  arrow->SetActive(false);
  arrow->SetActive(true);
  EXPECT_TRUE(trail->points().empty());
}

TEST(Camera, CullingMaskSelectsLayers) {
  Camera camera;
  camera.cullingMask = 1u << 9;
  EXPECT_TRUE(camera.DrawsLayer(9));
  EXPECT_FALSE(camera.DrawsLayer(0));
  // Layer 40 is beyond a 32-bit mask, where a plain shift would be undefined; the answer must be
  // no.
  EXPECT_FALSE(camera.DrawsLayer(40));
}

}  // namespace
}  // namespace trilane
