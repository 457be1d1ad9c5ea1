/*
 * Thins a track's onsets greedily: strong ones are tried from strongest to weakest, and each stays
 * only if it fits beside those already kept, so a conflict costs the weaker onset. The survivors
 * are then gathered in input order.
 */
#include "content/LocalChartRules.h"

#include <algorithm>

#include "content/ChartSpacing.h"

namespace trilane {

namespace {

// Whether a note at `time` leaves every span of kWindowSeconds with at most kMostInWindow notes.
[[nodiscard]] bool FitsWindows(const std::multiset<float>& kept, float time) {
  // Both bounds leave out a note exactly 5 seconds away, since a span is shorter than that. With
  // 25 notes kept from 10.0 to 14.8, one at 14.95 would be the 26th and is refused, while one at
  // 15.0 no longer shares a span with 10.0 and fits.
  std::vector<float> near(kept.upper_bound(time - LocalChartRules::kWindowSeconds),
                          kept.lower_bound(time + LocalChartRules::kWindowSeconds));
  near.insert(std::upper_bound(near.begin(), near.end(), time), time);
  size_t last = 0;
  for (size_t first = 0; first < near.size() && near[first] <= time; ++first) {
    last = std::max(last, first);
    while (last + 1 < near.size() && near[last + 1] - near[first] < LocalChartRules::kWindowSeconds) ++last;
    if (near[last] >= time && last - first + 1 > static_cast<size_t>(LocalChartRules::kMostInWindow)) return false;
  }
  return true;
}

}  // namespace

std::vector<Onset> LocalChartRules::NoteOnsets(const std::vector<Onset>& onsets) {
  std::vector<size_t> strongestFirst;
  for (size_t i = 0; i < onsets.size(); ++i)
    if (IsNote(onsets[i])) strongestFirst.push_back(i);
  // Stable, so of two equally strong onsets the earlier is tried first.
  std::stable_sort(strongestFirst.begin(), strongestFirst.end(),
                   [&](size_t a, size_t b) { return onsets[a].strength > onsets[b].strength; });

  std::vector<bool> kept(onsets.size(), false);
  ChartSpacing spacing;
  for (size_t i : strongestFirst) {
    const float time = onsets[i].timestamp;
    if (!EntersChart(NoteAt(time))) {
      kept[i] = true;
      continue;
    }
    if (!spacing.ClearOf(time, kMinGapSeconds) || !FitsWindows(spacing.kept, time)) continue;
    spacing.kept.insert(time);
    kept[i] = true;
  }

  std::vector<Onset> notes;
  for (size_t i = 0; i < onsets.size(); ++i)
    if (kept[i]) notes.push_back(onsets[i]);
  return notes;
}

}  // namespace trilane
