#pragma once
#include <algorithm>
#include <vector>

namespace trilane {

// The sum over bands [first, end) of how far `now` rises above the largest of the band and
// its two neighbours in `before`: a partial that moves by one band (vibrato, a glide) does
// not rise, a new note does.
inline float RiseOverNeighbours(const std::vector<float>& now, const std::vector<float>& before, int first, int end) {
  const int count = static_cast<int>(now.size());
  float sum = 0;
  for (int b = first; b < end; ++b) {
    float reference = before[b];
    if (b > 0) reference = std::max(reference, before[b - 1]);
    if (b + 1 < count) reference = std::max(reference, before[b + 1]);
    sum += std::max(0.0f, now[b] - reference);
  }
  return sum;
}

}  // namespace trilane
