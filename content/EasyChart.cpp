#include "content/EasyChart.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "content/ChartSpacing.h"

namespace trilane {

namespace {
constexpr float kBinSeconds = 0.01f;
constexpr float kLongestLag = 2.5f;           // three of the slowest pulse, with room
constexpr float kShortestPulse = 0.3f;        // 200 beats a minute
constexpr float kLongestPulse = 0.8f;         // 75 beats a minute; slower songs are followed in halves
constexpr float kOnPulseSeconds = 0.035f;     // how far from the pulse a note may lie and still be on it
constexpr float kNeighbourhoodSeconds = 4.0f; // a song's pulse may drift; a note is judged among its neighbours

// Note indices by time, earlier first; equal times keep the chart's order.
std::vector<size_t> ByTime(const std::vector<NoteData>& notes) {
  std::vector<size_t> order(notes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return notes[a].timeAppear < notes[b].timeAppear; });
  return order;
}

// How many pairs of notes lie each lag apart (in bins of kBinSeconds), up to kLongestLag.
std::vector<int> LagHistogram(const std::vector<float>& times) {
  std::vector<int> histogram(static_cast<size_t>(kLongestLag / kBinSeconds) + 2, 0);
  for (size_t i = 0; i < times.size(); ++i)
    for (size_t j = i + 1; j < times.size() && times[j] - times[i] <= kLongestLag; ++j)
      ++histogram[static_cast<size_t>(std::lround((times[j] - times[i]) / kBinSeconds))];
  return histogram;
}

// The song's pulse: the period at which notes recur most, one, two and three periods apart.
float Pulse(const std::vector<float>& times) {
  const std::vector<int> histogram = LagHistogram(times);
  const auto around = [&histogram](float lag) {
    const long bin = std::lround(lag / kBinSeconds);
    int count = 0;
    for (long b = bin - 1; b <= bin + 1; ++b)
      if (b > 0 && b < static_cast<long>(histogram.size())) count += histogram[static_cast<size_t>(b)];
    return count;
  };
  float best = kShortestPulse;
  int bestScore = -1;
  for (float period = kShortestPulse; period <= kLongestPulse; period += kBinSeconds) {
    const int score = around(period) + around(2 * period) + around(3 * period);
    if (score > bestScore) {
      bestScore = score;
      best = period;
    }
  }
  return best;
}

[[nodiscard]] bool OnMultiple(float lag, float period) {
  const float rest = std::fmod(lag, period);
  return std::min(rest, period - rest) <= kOnPulseSeconds;
}

// How firmly each note (in time order) sits on the pulse: its neighbours a whole number of
// pulses away, and once more those a whole number of two pulses away, so that the notes of
// the strong beats, where most of the music lands, count most.
std::vector<int> PulseSupport(const std::vector<float>& times, float pulse) {
  std::vector<int> support(times.size(), 0);
  for (size_t i = 0; i < times.size(); ++i)
    for (size_t j = i + 1; j < times.size() && times[j] - times[i] <= kNeighbourhoodSeconds; ++j) {
      const float lag = times[j] - times[i];
      const int weight = (OnMultiple(lag, pulse) ? 1 : 0) + (OnMultiple(lag, 2 * pulse) ? 1 : 0);
      support[i] += weight;
      support[j] += weight;
    }
  return support;
}

[[nodiscard]] size_t MostKept(size_t notes) {
  const auto share = static_cast<size_t>(std::floor(EasyChart::kShareKept * static_cast<float>(notes)));
  return std::max(share, std::min(notes, static_cast<size_t>(EasyChart::kFewestKept)));
}
}  // namespace

std::vector<NoteData> EasyChart::From(const std::vector<NoteData>& normal, const std::vector<float>& strengths) {
  const std::vector<size_t> order = ByTime(normal);
  std::vector<float> times;
  times.reserve(order.size());
  for (size_t index : order) times.push_back(normal[index].timeAppear);
  const std::vector<int> support = PulseSupport(times, Pulse(times));

  // Strongest first, then firmest on the pulse; among equals the earlier, so the pulse is
  // followed from the start.
  const bool weighed = strengths.size() == normal.size();
  const auto strength = [&](size_t rank) { return weighed ? strengths[order[rank]] : 0.0f; };
  std::vector<size_t> byRank(order.size());
  std::iota(byRank.begin(), byRank.end(), size_t{0});
  std::stable_sort(byRank.begin(), byRank.end(), [&](size_t a, size_t b) {
    if (strength(a) != strength(b)) return strength(a) > strength(b);
    return support[a] > support[b];
  });

  const size_t most = MostKept(normal.size());
  ChartSpacing spacing;
  std::vector<bool> kept(normal.size(), false);
  for (size_t rank : byRank) {
    if (spacing.kept.size() >= most) break;
    if (!spacing.ClearOf(times[rank], kMinGapSeconds)) continue;
    spacing.kept.insert(times[rank]);
    kept[order[rank]] = true;
  }

  std::vector<NoteData> easy;
  easy.reserve(spacing.kept.size());
  for (size_t i = 0; i < normal.size(); ++i)
    if (kept[i]) easy.push_back(normal[i]);
  return easy;
}

}  // namespace trilane
