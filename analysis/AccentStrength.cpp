#include "analysis/AccentStrength.h"

#include <algorithm>
#include <cmath>

namespace trilane {
namespace {

constexpr float kStrongestStrength = 10.0f;
// Loudness is heard on a compressed scale: a snare or a four-on-the-floor kick with a
// quarter of the flux of the bar's loudest hit is still a beat of its own.
constexpr float kLoudnessExponent = 0.8f;
// Down in the kick's band every bass note rises too: only the hits near the bar's loudest
// there (a kick, a bass drop) are accents, so the scale is steeper.
constexpr float kLowLoudnessExponent = 1.5f;
// A kick sounds in both at once, its thump down low and its click above, where a bass note
// rises only down low and a hi-hat or a ghost snare only above: weighed on the geometric
// mean of the two, a soft kick between louder hits stands out of the bass line and the hats
// around it. Between the whole spectrum's scale and the low band's, since bass notes still
// rise there a little.
constexpr float kBothLoudnessExponent = 1.15f;
// The bar around an onset: this many beats on either side.
constexpr double kBarReachBeats = 2.0;
// Onsets closer than kCrowdedSeconds to a neighbour at least kCrowdingShare as strong
// cannot all be played; from kFreeSeconds on, every onset keeps its full weight, and the
// weight changes gradually in between, so a slightly different copy of a song (quieter,
// encoded again) keeps its chart.
constexpr double kCrowdedSeconds = 0.18;
constexpr double kFreeSeconds = 0.26;
constexpr float kCrowdingShare = 0.7f;
// What a crowded onset between the beats weighs. Standing out from the typical quiet onset
// of its bar raises the weight by the square of how far it stands out, up to the full weight.
constexpr float kEighthWeight = 0.2f;
constexpr float kSixteenthWeight = 0.15f;
// Where in the bar's onsets, from the quietest up, the typical quiet onset lies.
constexpr double kTypicalQuantile = 0.4;

float LevelWeight(BeatGrid::Level level) {
  switch (level) {
    case BeatGrid::Level::Beat:
      return 1.0f;
    case BeatGrid::Level::Eighth:
      return kEighthWeight;
    case BeatGrid::Level::Sixteenth:
      return kSixteenthWeight;
  }
  return 1.0f;
}

// The peaks from `seconds - reach` to `seconds + reach`, as a half-open index range.
std::pair<std::size_t, std::size_t> Around(const std::vector<FluxPeak>& peaks, double seconds, double reach) {
  const auto byTime = [](const FluxPeak& p, double t) { return p.seconds < t; };
  const auto first = std::lower_bound(peaks.begin(), peaks.end(), seconds - reach, byTime);
  const auto last = std::lower_bound(first, peaks.end(), seconds + reach + 1e-9, byTime);
  return {static_cast<std::size_t>(first - peaks.begin()), static_cast<std::size_t>(last - peaks.begin())};
}

}  // namespace

float AccentStrength::Crowding(const std::vector<FluxPeak>& peaks, const std::vector<float>& loudness,
                               std::size_t i) {
  const auto [first, last] = Around(peaks, peaks[i].seconds, kFreeSeconds);
  double nearest = kFreeSeconds;
  for (std::size_t j = first; j < last; ++j)
    if (j != i && loudness[j] >= kCrowdingShare * loudness[i])
      nearest = std::min(nearest, std::abs(peaks[j].seconds - peaks[i].seconds));
  return static_cast<float>(std::clamp((kFreeSeconds - nearest) / (kFreeSeconds - kCrowdedSeconds), 0.0, 1.0));
}

// The loudness of a typical quiet onset of the bar around onset i (the onset itself
// included): the level that a run or a hi-hat keeps and an accent rises from.
float AccentStrength::Typical(const std::vector<FluxPeak>& peaks, const std::vector<float>& loudness, std::size_t i,
                              double reach) {
  const auto [first, last] = Around(peaks, peaks[i].seconds, reach);
  std::vector<float> peers(loudness.begin() + first, loudness.begin() + last);
  const auto middle = peers.begin() + static_cast<std::ptrdiff_t>(kTypicalQuantile * static_cast<double>(peers.size()));
  std::nth_element(peers.begin(), middle, peers.end());
  return *middle;
}

std::vector<float> AccentStrength::Weighed(const std::vector<FluxPeak>& peaks, const std::vector<float>& loudness,
                                           const std::vector<BeatGrid::Level>& levels, double reach, float exponent) {
  std::vector<float> weights(peaks.size()), weighted(peaks.size());
  for (std::size_t i = 0; i < peaks.size(); ++i) {
    float weight = 1.0f;
    const float crowding = levels[i] == BeatGrid::Level::Beat ? 0.0f : Crowding(peaks, loudness, i);
    if (crowding > 0) {
      const float standsOut = std::max(1.0f, loudness[i] / std::max(Typical(peaks, loudness, i, reach), 1e-6f));
      weight = 1.0f - crowding * (1.0f - std::min(1.0f, LevelWeight(levels[i]) * standsOut * standsOut));
    }
    weights[i] = weight;
    weighted[i] = loudness[i] * weight;
  }
  std::vector<float> accents(peaks.size());
  for (std::size_t i = 0; i < peaks.size(); ++i) {
    const auto [first, last] = Around(peaks, peaks[i].seconds, reach);
    const float strongest = *std::max_element(weighted.begin() + first, weighted.begin() + last);
    const float share = std::min(1.0f, loudness[i] / std::max(strongest, 1e-6f));
    accents[i] = kStrongestStrength * weights[i] * std::pow(share, exponent);
  }
  return accents;
}

std::vector<float> AccentStrength::Of(const std::vector<FluxPeak>& peaks, const BeatGrid& grid) {
  const double reach = kBarReachBeats * grid.BeatSeconds();
  std::vector<BeatGrid::Level> levels(peaks.size());
  std::vector<float> flux(peaks.size()), low(peaks.size()), both(peaks.size());
  for (std::size_t i = 0; i < peaks.size(); ++i) {
    levels[i] = grid.LevelAt(peaks[i].seconds);
    flux[i] = peaks[i].flux;
    low[i] = peaks[i].lowFlux;
    both[i] = std::sqrt(flux[i] * low[i]);
  }
  const std::vector<float> byFlux = Weighed(peaks, flux, levels, reach, kLoudnessExponent);
  const std::vector<float> byLow = Weighed(peaks, low, levels, reach, kLowLoudnessExponent);
  const std::vector<float> byBoth = Weighed(peaks, both, levels, reach, kBothLoudnessExponent);
  std::vector<float> strengths(peaks.size());
  for (std::size_t i = 0; i < peaks.size(); ++i)
    strengths[i] = std::min(peaks[i].background, std::max({byFlux[i], byLow[i], byBoth[i]}));
  return strengths;
}

std::vector<float> AccentStrength::OfHidden(const std::vector<FluxPeak>& hidden, const std::vector<FluxPeak>& peaks,
                                            const BeatGrid& grid) {
  const double reach = kBarReachBeats * grid.BeatSeconds();
  std::vector<float> strengths(hidden.size());
  for (std::size_t i = 0; i < hidden.size(); ++i) {
    const auto [first, last] = Around(peaks, hidden[i].seconds, reach);
    float strongest = hidden[i].flux;
    for (std::size_t j = first; j < last; ++j) strongest = std::max(strongest, peaks[j].flux);
    const float share = hidden[i].flux / std::max(strongest, 1e-6f);
    strengths[i] = std::min(hidden[i].background, kStrongestStrength * std::pow(share, kLoudnessExponent));
  }
  return strengths;
}

}  // namespace trilane
