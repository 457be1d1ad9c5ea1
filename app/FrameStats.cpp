/*
 * Keeps every recorded frame time and works out percentiles and the maximum only when asked,
 * turning seconds into milliseconds for the summary line.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace trilane {

double FrameStats::Percentile(double percent) const {
  if (frames_.empty()) return 0;
  // Works on a copy, because nth_element reorders its input and this method is const.
  std::vector<double> sorted = frames_;
  const auto rank = static_cast<size_t>(std::ceil(std::clamp(percent, 0.0, 100.0) / 100 * static_cast<double>(sorted.size())));
  // Ranks count from 1: with 10 frames, percent 95 gives ceil(9.5) = 10, so index 9, the longest;
  // percent 0 gives rank 0, which is held at index 0.
  const size_t index = std::min(sorted.size() - 1, rank == 0 ? 0 : rank - 1);
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(index), sorted.end());
  return sorted[index];
}

double FrameStats::Longest() const { return frames_.empty() ? 0 : *std::max_element(frames_.begin(), frames_.end()); }

std::string FrameStats::Summary(const std::string& renderer) const {
  char line[256];
  std::snprintf(line, sizeof line,
                "frame work over %zu frames: p50 %.2f ms, p95 %.2f ms, p99 %.2f ms, longest %.2f ms; renderer %s",
                frames_.size(), Percentile(50) * 1000, Percentile(95) * 1000, Percentile(99) * 1000, Longest() * 1000,
                renderer.c_str());
  return line;
}

}  // namespace trilane
