#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace trilane {
namespace {

TEST(ParticleSystem, BurstPlaysOnceThenStopsAndReplaysWithNewDirections) {
  World world;
  GameObject* effect = world.CreateObject("effect");
  effect->transform().localPosition = {2, 1, 10};
  auto* particles = effect->AddComponent<ParticleSystem>();
  particles->count = 12;
  particles->lifetime = 0.5f;
  EXPECT_TRUE(particles->Particles().empty());  // nothing before Play

  particles->Play();
  world.Step(0.1f);
  const auto first = particles->Particles();
  ASSERT_EQ(first.size(), 12u);
  for (const Particle& p : first) EXPECT_LT(Vector3::Distance(p.position, {2, 1, 10}), 1.5f);
  EXPECT_NE(first[0].position, first[1].position);

  world.Step(0.2f);
  world.Step(0.25f);
  EXPECT_FALSE(particles->isPlaying());  // a burst ends by itself: pools wait for this
  EXPECT_TRUE(particles->Particles().empty());

  particles->Play();
  world.Step(0.1f);
  EXPECT_NE(particles->Particles()[0].position, first[0].position);
}

TEST(ParticleSystem, LoopingEffectKeepsEmittingAndFollowsItsObject) {
  World world;
  GameObject* effect = world.CreateObject("effect");
  auto* particles = effect->AddComponent<ParticleSystem>();
  particles->loop = true;
  particles->count = 10;
  particles->lifetime = 0.4f;
  particles->emitDuration = 0.4f;
  particles->Play();
  for (int i = 0; i < 30; ++i) world.Step(0.1f);
  EXPECT_TRUE(particles->isPlaying());
  EXPECT_FALSE(particles->Particles().empty());

  effect->transform().localPosition = {0, 0, 50};
  for (const Particle& p : particles->Particles()) EXPECT_GT(p.position.z, 45);
}

TEST(ParticleSystem, PlayOnEnableStartsWhenShown) {
  World world;
  GameObject* effect = world.CreateObject("effect");
  effect->SetActive(false);
  auto* particles = effect->AddComponent<ParticleSystem>();
  particles->playOnEnable = true;
  EXPECT_FALSE(particles->isPlaying());
  effect->SetActive(true);
  EXPECT_TRUE(particles->isPlaying());
}

TEST(TrailRenderer, KeepsRecentPlacesAndStartsEmptyWhenShownAgain) {
  World world;
  GameObject* arrow = world.CreateObject("arrow");
  auto* trail = arrow->AddComponent<TrailRenderer>();
  trail->time = 0.2f;
  for (int i = 0; i < 10; ++i) {
    arrow->transform().localPosition = {0, 0, static_cast<float>(i)};
    world.Step(0.05f);
  }
  ASSERT_FALSE(trail->points().empty());
  EXPECT_LE(trail->points().size(), 5u);  // older than 0.2 s are gone
  EXPECT_FLOAT_EQ(trail->points().back().position.z, 9);

  arrow->SetActive(false);
  arrow->SetActive(true);
  EXPECT_TRUE(trail->points().empty());
}

TEST(Camera, CullingMaskSelectsLayers) {
  Camera camera;
  camera.cullingMask = 1u << 9;
  EXPECT_TRUE(camera.DrawsLayer(9));
  EXPECT_FALSE(camera.DrawsLayer(0));
  EXPECT_FALSE(camera.DrawsLayer(40));
}

}  // namespace
}  // namespace trilane
