#pragma once
#include <iterator>
#include <set>

namespace trilane {

// The note times a chart rule has kept so far, and whether a further note keeps its
// distance from all of them.
struct ChartSpacing {
  std::multiset<float> kept;

  [[nodiscard]] bool ClearOf(float time, float gap) const {
    const auto next = kept.lower_bound(time);
    if (next != kept.end() && *next - time < gap) return false;
    return next == kept.begin() || time - *std::prev(next) >= gap;
  }
};

}  // namespace trilane
