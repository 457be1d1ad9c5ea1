#include "analysis/FluxNeighbourhood.h"

#include <algorithm>
#include <cmath>

namespace trilane {
namespace {

// In seconds: a peak is the largest within +-kPeakSeconds, stands above the mean of the
// kMeanBeforeSeconds before and the kMeanAfterSeconds after by a minimum rise, rises
// kMinBackgroundRatio times out of the median of the surrounding kContextSeconds, and comes
// more than kCombineSeconds after the previous onset.
constexpr double kPeakSeconds = 0.03;
constexpr double kMeanBeforeSeconds = 0.10;
constexpr double kMeanAfterSeconds = 0.07;
constexpr double kContextSeconds = 1.0;
constexpr float kMinBackgroundRatio = 2.5f;

}  // namespace

int FramesIn(double seconds, double fps) { return std::max(1, static_cast<int>(std::lround(seconds * fps))); }

// Each frame's tests are functions of their own, not folded into the walk over the song: the
// browser optimises a function once it has been called a while, never the call under way.
[[gnu::noinline]] bool FluxNeighbourhood::IsLocalMax(int n) const { return LargestWithin(n, kPeakSeconds) <= flux_[n]; }

[[gnu::noinline]] float FluxNeighbourhood::Mean(int n) const {
  const auto [first, last] = Range(n, FramesIn(kMeanBeforeSeconds, fps_), FramesIn(kMeanAfterSeconds, fps_));
  double sum = 0;
  for (int k = first; k < last; ++k) sum += flux_[k];
  return static_cast<float>(sum / (last - first));
}

[[gnu::noinline]] float FluxNeighbourhood::ContextMedian(int n) {
  const int reach = FramesIn(kContextSeconds, fps_);
  const auto [first, last] = Range(n, reach, reach);
  scratch_.assign(flux_.begin() + first, flux_.begin() + last);
  auto middle = scratch_.begin() + static_cast<std::ptrdiff_t>(scratch_.size() / 2);
  std::nth_element(scratch_.begin(), middle, scratch_.end());
  return *middle;
}

float FluxNeighbourhood::LargestWithin(int n, double seconds) const {
  const int reach = FramesIn(seconds, fps_);
  const auto [first, last] = Range(n, reach, reach);
  return *std::max_element(flux_.begin() + first, flux_.begin() + last);
}

std::vector<int> FluxNeighbourhood::OnsetFrames(const std::vector<float>& flux, double fps, float minRise) {
  std::vector<int> frames;
  FluxNeighbourhood around(flux, fps);
  const int combine = FramesIn(kCombineSeconds, fps);
  int previous = -combine - 1;
  for (int n = 0; n < static_cast<int>(flux.size()); ++n) {
    const float value = flux[n];
    if (value <= 0 || n - previous <= combine || !around.IsLocalMax(n) || value < around.Mean(n) + minRise)
      continue;
    if (value < kMinBackgroundRatio * around.ContextMedian(n)) continue;
    frames.push_back(n);
    previous = n;
  }
  return frames;
}

std::pair<int, int> FluxNeighbourhood::Range(int n, int before, int after) const {
  return {std::max(0, n - before), std::min(static_cast<int>(flux_.size()), n + after + 1)};
}

}  // namespace trilane
