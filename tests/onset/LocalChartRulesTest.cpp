#include "content/LocalChartRules.h"

#include <gtest/gtest.h>

namespace trilane {
namespace {

TEST(LocalChartRules, KeepsOnlyStrongOnsetsAfterTheLeadIn) {
  const std::vector<Onset> onsets = {
      {0.5f, 9.0f},    // strong, but inside the lead-in
      {1.0f, 9.0f},    // exactly at the lead-in: dropped
      {1.001f, 9.0f},  // just after it: kept
      {2.0f, 3.0f},    // exactly the threshold: dropped
      {2.5f, 3.01f},   // just above: kept
      {3.0f, 0.5f},    // weak
      {4.0f, 10.0f},
  };
  const std::vector<NoteData> chart = LocalChartRules::Chart(onsets);
  ASSERT_EQ(chart.size(), 3u);
  EXPECT_FLOAT_EQ(chart[0].timeAppear, 1.001f);
  EXPECT_FLOAT_EQ(chart[1].timeAppear, 2.5f);
  EXPECT_FLOAT_EQ(chart[2].timeAppear, 4.0f);
  NoteData onlyTime;
  onlyTime.timeAppear = 4.0f;
  EXPECT_EQ(chart[2], onlyTime);  // every other field stays 0 / false
}

TEST(LocalChartRules, KeepsTheTrackOrder) {
  const std::vector<NoteData> chart = LocalChartRules::Chart({{5.0f, 4.0f}, {2.0f, 4.0f}});
  ASSERT_EQ(chart.size(), 2u);
  EXPECT_FLOAT_EQ(chart[0].timeAppear, 5.0f);
  EXPECT_FLOAT_EQ(chart[1].timeAppear, 2.0f);
}

}  // namespace
}  // namespace trilane
