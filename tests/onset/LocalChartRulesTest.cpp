#include "content/LocalChartRules.h"

#include <gtest/gtest.h>

#include <algorithm>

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

std::vector<float> TimesOf(const std::vector<NoteData>& chart) {
  std::vector<float> times;
  for (const NoteData& note : chart) times.push_back(note.timeAppear);
  return times;
}

TEST(LocalChartRules, FortyStrongOnsetsInFiveSecondsKeepTheirStrongestTwentyFive) {
  std::vector<Onset> onsets = {{2.0f, 3.5f}, {3.0f, 3.5f}};  // far enough not to share a window
  std::vector<Onset> dense;
  for (int i = 0; i < 40; ++i) dense.push_back({10.0f + 0.125f * i, 4.0f + static_cast<float>((i * 17) % 40) / 10});
  onsets.insert(onsets.end(), dense.begin(), dense.end());
  onsets.push_back({30.0f, 3.5f});

  std::vector<Onset> strongest = dense;
  std::stable_sort(strongest.begin(), strongest.end(), [](const Onset& a, const Onset& b) { return a.strength > b.strength; });
  strongest.resize(LocalChartRules::kMostInWindow);
  std::vector<float> expected = {2.0f, 3.0f};
  for (const Onset& onset : dense)
    if (std::any_of(strongest.begin(), strongest.end(), [&](const Onset& o) { return o.timestamp == onset.timestamp; }))
      expected.push_back(onset.timestamp);
  expected.push_back(30.0f);

  EXPECT_EQ(TimesOf(LocalChartRules::Chart(onsets)), expected);
}

TEST(LocalChartRules, OfTwoOnsetsCloserThanTheGapTheWeakerGoes) {
  const std::vector<Onset> onsets = {
      {0.95f, 9.0f}, {1.02f, 5.0f},  // the first never enters the chart, so it takes no room
      {5.0f, 6.0f},  {5.05f, 8.0f},  // the later is stronger
      {7.0f, 9.0f},  {7.1f, 4.0f},   // the earlier is stronger
      {9.0f, 5.0f},  {9.25f, 5.0f},  // far enough apart for both
  };
  EXPECT_EQ(TimesOf(LocalChartRules::Chart(onsets)), (std::vector<float>{1.02f, 5.05f, 7.0f, 9.0f, 9.25f}));
}

}  // namespace
}  // namespace trilane
