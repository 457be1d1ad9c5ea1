#include "content/EasyChart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace trilane {
namespace {

std::vector<NoteData> NotesAt(const std::vector<float>& times) {
  std::vector<NoteData> chart;
  for (float time : times) {
    NoteData note;
    note.timeAppear = time;
    note.nodeID = static_cast<int>(chart.size()) + 1;  // tells the notes apart
    note.stringIndex = static_cast<int>(chart.size()) % 3;
    chart.push_back(note);
  }
  return chart;
}

// Every `step` seconds from `from` until `to`.
std::vector<float> Every(float step, float from, float to) {
  std::vector<float> times;
  for (int i = 0; from + i * step < to; ++i) times.push_back(from + i * step);
  return times;
}

std::vector<float> TimesOf(const std::vector<NoteData>& chart) {
  std::vector<float> times;
  for (const NoteData& note : chart) times.push_back(note.timeAppear);
  std::sort(times.begin(), times.end());
  return times;
}

float SmallestGap(const std::vector<NoteData>& chart) {
  const std::vector<float> times = TimesOf(chart);
  float gap = INFINITY;
  for (size_t i = 1; i < times.size(); ++i) gap = std::min(gap, times[i] - times[i - 1]);
  return gap;
}

// The most notes in any five seconds.
size_t Densest5s(const std::vector<NoteData>& chart) {
  const std::vector<float> times = TimesOf(chart);
  size_t most = 0;
  for (size_t first = 0, last = 0; first < times.size(); ++first) {
    while (last < times.size() && times[last] < times[first] + 5) ++last;
    most = std::max(most, last - first);
  }
  return most;
}

// Whether every note of `chart` is one of `normal`'s, unchanged, in `normal`'s order.
bool IsOrderedSubset(const std::vector<NoteData>& chart, const std::vector<NoteData>& normal) {
  auto at = normal.begin();
  for (const NoteData& note : chart) {
    at = std::find(at, normal.end(), note);
    if (at == normal.end()) return false;
    ++at;
  }
  return true;
}

// A hand chart at 100 beats a minute: every beat, and the eighth after every other beat.
std::vector<float> HandChart() {
  std::vector<float> times;
  for (int beat = 0; beat < 300; ++beat) {
    times.push_back(2 + beat * 0.6f);
    if (beat % 2 == 1) times.push_back(2 + beat * 0.6f + 0.3f);
  }
  return times;
}

struct EasyCase {
  const char* name;
  std::vector<float> normal;
  size_t fewest, most;  // the Easy chart's count
  float pulse;          // > 0: every kept note lies on one phase of this pulse
};

class EasyChartCases : public ::testing::TestWithParam<EasyCase> {};

TEST_P(EasyChartCases, KeepsTheBeatWithinTheLimitsAndTheSameEveryTime) {
  const EasyCase& c = GetParam();
  const std::vector<NoteData> normal = NotesAt(c.normal);
  const std::vector<NoteData> easy = EasyChart::From(normal);

  EXPECT_GE(easy.size(), c.fewest);
  EXPECT_LE(easy.size(), c.most);
  EXPECT_GE(SmallestGap(easy), EasyChart::kMinGapSeconds);
  EXPECT_LE(static_cast<float>(Densest5s(easy)) / 5, 2.5f);
  EXPECT_TRUE(IsOrderedSubset(easy, normal)) << "kept notes are the Normal chart's own";
  EXPECT_EQ(EasyChart::From(normal), easy);
  if (c.pulse > 0) {
    const std::vector<float> times = TimesOf(easy);
    const float phase = std::fmod(times[0], c.pulse);
    for (float time : times) {
      const float off = std::abs(std::remainder(time - phase, c.pulse));
      ASSERT_LT(off, 0.01f) << "a note at " << time << " s is off the pulse the chart follows";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Charts, EasyChartCases,
    ::testing::Values(
        // 3:30 of sixteenths at 60 beats a minute (eighths at 120): 835 notes, a quarter second apart.
        EasyCase{"DenseDrumLoop", Every(0.25f, 1.5f, 210.2f), 400, 501, 0.5f},
        // A ballad's notes 0.9 s apart: the gap never binds, the share does.
        EasyCase{"SparseBallad", Every(0.9f, 2, 182), 120, 120, 0},
        // The hand chart keeps its beats and lets the eighths between them go.
        EasyCase{"HandChartOnTheBeat", HandChart(), 270, 270, 0.6f},
        EasyCase{"ThreeNotes", {2, 3, 4}, 3, 3, 0},
        // Six notes stay a level; the one 0.2 s after another cannot stay with it.
        EasyCase{"SixNotes", {2, 4, 6, 6.2f, 9, 12}, 5, 5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the chart's strengths are known, the strongest notes stay even off the pulse that
// the times alone would follow.
TEST(EasyChart, TheStrongestAccentsStayWhereStrengthsAreKnown) {
  const std::vector<NoteData> normal = NotesAt(Every(0.25f, 1.5f, 60));
  std::vector<float> strengths;
  for (size_t i = 0; i < normal.size(); ++i) strengths.push_back(i % 2 == 1 ? 8.0f : 4.0f);
  const std::vector<NoteData> easy = EasyChart::From(normal, strengths);
  ASSERT_FALSE(easy.empty());
  for (const NoteData& note : easy) ASSERT_EQ((note.nodeID - 1) % 2, 1) << "a weak note at " << note.timeAppear << " s";
  EXPECT_EQ(easy.size(), normal.size() / 2);
  EXPECT_NE(EasyChart::From(normal), easy) << "the times alone follow the other half";
}

TEST(EasyChart, AnEmptyChartStaysEmpty) { EXPECT_TRUE(EasyChart::From({}).empty()); }

}  // namespace
}  // namespace trilane
