/*
 * Checks how LevelClock::Advance moves the level clock from its current time, the frame's length
 * and an optional song position. Single steps are tried first, then ten seconds of frames against
 * a position that moves in jumps, each result fed back in as the next clock.
 */
#include <gtest/gtest.h>

#include <optional>

#include "gameplay/LevelClock.h"

namespace trilane {
namespace {

constexpr double kFrame = 1.0 / 60;

TEST(LevelClock, RunsOnFrameTimeWithoutASong) {
  EXPECT_DOUBLE_EQ(LevelClock::Advance(12.5, kFrame, std::nullopt), 12.5 + kFrame);
  // A negative frame time leaves the clock where it is.
  EXPECT_DOUBLE_EQ(LevelClock::Advance(12.5, -0.1, std::nullopt), 12.5);
}

TEST(LevelClock, FollowsTheSongWithinTheBandAndNeverGoesBack) {
  struct Case {
    const char* what;
    double now, frame, song;
    double low, high;  // where the clock may land
  };
  const double band = LevelClock::kBand;
  // In the second case the clock would be 2 ms behind after the frame, so it gains a tenth of
  // that, 0.2 ms. In the third, 10 + 1/3 is far short of 10.5, so it jumps to the edge of the
  // band.
  const Case cases[] = {
      {"in step: the frame's time", 10, kFrame, 10 + kFrame, 10 + kFrame, 10 + kFrame},
      {"a little behind: a tenth taken out", 10, kFrame, 10 + kFrame + 0.002, 10 + kFrame + 0.0002 - 1e-9,
       10 + kFrame + 0.0002 + 1e-9},
      {"a long frame counted short: caught up to the band", 10, 1.0 / 3, 10.5, 10.5 - band, 10.5 - band},
      {"a song that started late is ahead: caught up", 3, kFrame, 3.2, 3.2 - band, 3.2 - band},
      {"ahead of a song whose position stalled: waits", 10, kFrame, 9.9, 10, 10},
      {"a little ahead: slows down by a tenth", 10, kFrame, 10 + kFrame - 0.003, 10 + kFrame - 0.0003 - 1e-9,
       10 + kFrame - 0.0003 + 1e-9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double next = LevelClock::Advance(c.now, c.frame, c.song);
    EXPECT_GE(next, c.now);
    EXPECT_GE(next, c.low);
    EXPECT_LE(next, c.high);
  }
}

// A song whose reported position moves in steps of a sound buffer (23 ms), read by frames
// of 60 Hz: the clock stays within the band of the song and moves on smoothly.
TEST(LevelClock, SmoothsAPositionThatMovesInBufferSteps) {
  constexpr double kBuffer = 1024.0 / 44100;
  double clock = 0, worstStep = 0, bestStep = 1;
  for (int frame = 1; frame <= 600; ++frame) {
    const double realTime = frame * kFrame;
    // Rounds down to whole buffers: frame 1 (16.7 ms) reports 0, frame 2 (33.3 ms) reports one
    // buffer, 23.2 ms.
    const double reported = static_cast<int>(realTime / kBuffer) * kBuffer;
    const double next = LevelClock::Advance(clock, kFrame, reported);
    // The first ten frames are left out of the checks.
    if (frame > 10) {
      EXPECT_LE(std::abs(next - reported), LevelClock::kBand + 1e-9) << frame;
      worstStep = std::max(worstStep, next - clock);
      bestStep = std::min(bestStep, next - clock);
    }
    clock = next;
  }
  EXPECT_GE(bestStep, 0);
  EXPECT_LT(worstStep, 2.5 * kFrame);
}

}  // namespace
}  // namespace trilane
