#include "analysis/BeatGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace trilane {
namespace {

constexpr double kFps = 100;

// A flux with a peak every `period` seconds from `first` on, over `seconds`.
std::vector<float> Pulses(double period, double first, double seconds, float height = 10.0f) {
  std::vector<float> flux(static_cast<std::size_t>(seconds * kFps), 0.1f);
  for (double t = first; t < seconds; t += period) flux[static_cast<std::size_t>(std::lround(t * kFps))] = height;
  return flux;
}

TEST(BeatGrid, FollowsASteadyPulseAndPlacesTheOnsetsBetweenItsBeats) {
  const BeatGrid grid(Pulses(0.5, 0.25, 20), kFps);
  EXPECT_NEAR(grid.BeatSeconds(), 0.5, 0.01);
  ASSERT_GE(grid.Beats().size(), 38u);
  for (double beat : grid.Beats()) {
    const double off = std::fmod(beat - 0.25 + 5.0, 0.5);
    EXPECT_LE(std::min(off, 0.5 - off), 0.015) << beat;
  }
  EXPECT_EQ(grid.LevelAt(10.25), BeatGrid::Level::Beat);
  EXPECT_EQ(grid.LevelAt(10.27), BeatGrid::Level::Beat);
  EXPECT_EQ(grid.LevelAt(10.50), BeatGrid::Level::Eighth);
  EXPECT_EQ(grid.LevelAt(10.375), BeatGrid::Level::Sixteenth);
  EXPECT_EQ(grid.LevelAt(10.625), BeatGrid::Level::Sixteenth);
  // Before the first beat and after the last the grid goes on at the same tempo.
  EXPECT_EQ(grid.LevelAt(-0.25), BeatGrid::Level::Beat);
  EXPECT_EQ(grid.LevelAt(30.0), BeatGrid::Level::Eighth);
}

TEST(BeatGrid, ChoosesABeatAPlayerCanTapAlongTo) {
  // Sixteenths at 120 BPM, and a slow pulse of one every 1.2 s: the beat lies in between.
  for (const double period : {0.125, 1.2}) {
    SCOPED_TRACE(period);
    const BeatGrid grid(Pulses(period, 0.1, 20), kFps);
    EXPECT_GE(grid.BeatSeconds(), 0.3);
    EXPECT_LE(grid.BeatSeconds(), 0.65);
  }
}

TEST(BeatGrid, SilenceHasNoBeats) {
  EXPECT_TRUE(BeatGrid(std::vector<float>(1000, 0.0f), kFps).Beats().empty());
  EXPECT_TRUE(BeatGrid({}, kFps).Beats().empty());
}

}  // namespace
}  // namespace trilane
