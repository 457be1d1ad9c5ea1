/*
 * Computes the next level clock time from the frame's length and, if given, the song's position,
 * keeping no state.
 */
#include "gameplay/LevelClock.h"

#include <algorithm>

namespace trilane {

double LevelClock::Advance(double now, double frameSeconds, std::optional<double> songPosition) {
  const double predicted = now + std::max(frameSeconds, 0.0);
  if (!songPosition) return predicted;
  const double difference = *songPosition - predicted;
  // A lag of 0.002 leaves 0.0018; a lag of 0.1 leaves 0.004.
  const double left = std::clamp(difference * (1 - kGain), -kBand, kBand);
  return std::max(now, *songPosition - left);
}

}  // namespace trilane
