/*
 * Feeds FrameStats known frame times in seconds and checks its percentiles, its longest frame and
 * the summary line in milliseconds.
 */
#include <gtest/gtest.h>

#include "app/FrameStats.h"

namespace trilane {
namespace {

TEST(FrameStats, PercentilesAreTheFramesThatShareOfFramesStaysWithin) {
  FrameStats stats;
  EXPECT_EQ(stats.Percentile(50), 0);
  EXPECT_EQ(stats.Longest(), 0);
  // 100 frames of 1..100 ms, recorded out of order.
  for (int i = 0; i < 100; ++i) stats.Record(((i * 37) % 100 + 1) / 1000.0);
  // 37 shares no factor with 100, so the loop records each value once: 1 ms, 38 ms, 75 ms, 12 ms
  // and so on.
  EXPECT_DOUBLE_EQ(stats.Percentile(50), 0.050);
  EXPECT_DOUBLE_EQ(stats.Percentile(95), 0.095);
  EXPECT_DOUBLE_EQ(stats.Percentile(99), 0.099);
  EXPECT_DOUBLE_EQ(stats.Percentile(100), 0.100);
  EXPECT_DOUBLE_EQ(stats.Percentile(0), 0.001);
  EXPECT_DOUBLE_EQ(stats.Longest(), 0.100);
  EXPECT_EQ(stats.Summary("software"),
            "frame work over 100 frames: p50 50.00 ms, p95 95.00 ms, p99 99.00 ms, longest 100.00 ms; renderer software");
}

TEST(FrameStats, OneLongFrameShowsAsTheLongestNotAsTheTypicalFrame) {
  FrameStats stats;
  for (int i = 0; i < 199; ++i) stats.Record(0.004);
  stats.Record(0.25);
  EXPECT_DOUBLE_EQ(stats.Percentile(50), 0.004);
  // 199 of 200 frames are 99.5 %, so the 99th percentile still excludes the long one.
  EXPECT_DOUBLE_EQ(stats.Percentile(99), 0.004);
  EXPECT_DOUBLE_EQ(stats.Longest(), 0.25);
}

}  // namespace
}  // namespace trilane
