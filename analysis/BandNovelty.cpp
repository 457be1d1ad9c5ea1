/*
 * Smooths each frame's bands into a ring of recent frames, then sums how far the newest frame
 * rises above their recent maxima; Rise(m) must come before Add(m + 1), which overwrites frame m -
 * 25.
 */
#include "analysis/BandNovelty.h"

#include <algorithm>

#include "analysis/BandRise.h"

namespace trilane {

// One slot beyond the look-back: frame 30 sits in slot 4, leaving frames 5 to 29 intact.
BandNovelty::BandNovelty(int bands) : smoothed_(kFrames + 1, std::vector<float>(bands)), loudest_(bands) {}

void BandNovelty::Add(int m, const std::vector<float>* before, const std::vector<float>& at,
                      const std::vector<float>* after) {
  std::vector<float>& out = smoothed_[m % (kFrames + 1)];
  // Dividing by the frames present keeps the ends from being damped.
  const float count = 1.0f + (before ? 1.0f : 0.0f) + (after ? 1.0f : 0.0f);
  for (std::size_t b = 0; b < at.size(); ++b) {
    float sum = at[b];
    if (before) sum += (*before)[b];
    if (after) sum += (*after)[b];
    out[b] = sum / count;
  }
}

float BandNovelty::Rise(int m) {
  // Against all-zero maxima, the first frame's whole level would count as a rise.
  if (m == 0) return 0.0f;
  std::fill(loudest_.begin(), loudest_.end(), 0.0f);
  const std::size_t bands = loudest_.size();
  float* __restrict loudest = loudest_.data();
  for (int k = std::max(0, m - kFrames); k < m; ++k) {
    const float* __restrict frame = smoothed_[k % (kFrames + 1)].data();
    for (std::size_t b = 0; b < bands; ++b) loudest[b] = frame[b] > loudest[b] ? frame[b] : loudest[b];
  }
  return RiseOverNeighbours(smoothed_[m % (kFrames + 1)], loudest_, 0, static_cast<int>(bands));
}

}  // namespace trilane
