/*
 * Folds every tap onto its nearest click, then takes a median twice: over all taps to find the
 * centre, and again over those close to it.
 */
#include "services/AudioCalibration.h"

#include <algorithm>
#include <cmath>

namespace trilane {

void AudioCalibration::AddTap(double sinceClick, double beatSeconds) {
  if (beatSeconds <= 0) return;
  double late = std::fmod(sinceClick, beatSeconds);
  if (late < 0) late += beatSeconds;
  // With a 0.5 s beat, a tap at 1.45 s folds to 0.45 and becomes -0.05, which is 50 ms early.
  if (late > beatSeconds / 2) late -= beatSeconds;
  taps_.push_back(late);
}

// Needs at least one value; the copy is reordered, the caller's taps are not.
double AudioCalibration::Median(std::vector<double> values) {
  const size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
  if (values.size() % 2 == 1) return values[middle];
  const double upper = values[middle];
  return (*std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle)) + upper) / 2;
}

std::optional<int> AudioCalibration::OffsetMs() const {
  if (taps() < kTapsNeeded) return std::nullopt;
  const double first = Median(taps_);
  std::vector<double> agreeing;
  for (double tap : taps_)
    if (std::abs(tap - first) <= kOutlierSeconds) agreeing.push_back(tap);
  if (static_cast<int>(agreeing.size()) < kTapsNeeded) return std::nullopt;
  return static_cast<int>(std::lround(Median(std::move(agreeing)) * 1000));
}

}  // namespace trilane
