#include "analysis/BeatGrid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <utility>

namespace trilane {
namespace {

// The pulse a player taps along to: one beat every 0.3 s (200 BPM) to 0.65 s (92 BPM),
// leaning towards 0.5 s (120 BPM) by a spread of one octave when the music's periodicity
// fits several of them (a run of sixteenths fits every multiple of its step). A slower
// song is followed in eighths, so its backbeat and its eighth-note kicks count as beats.
constexpr double kShortestBeatSeconds = 0.3;
constexpr double kLongestBeatSeconds = 0.65;
constexpr double kPreferredBeatSeconds = 0.5;
constexpr double kTempoSpreadOctaves = 1.5;
// How much the repetitions at twice and four times the period (the half bar and the bar)
// count beside the period itself: a beat is a pulse whose bars repeat too, which rules out
// a period of one and a half beats that a two-step kick pattern also shows.
constexpr double kHalfBarWeight = 0.5;
constexpr double kBarWeight = 1.0;
// How firmly the beats keep to the tempo: the cost of a beat interval grows with this
// times the squared log of its ratio to the beat period.
constexpr double kTightness = 100;
// Beats fall between these points of the interval between two beats; the rest is divided
// between the eighths (around the middle) and the sixteenths.
constexpr double kOnBeat = 1.0 / 8;
constexpr double kEighthFrom = 3.0 / 8;
constexpr double kEighthUntil = 5.0 / 8;

// The flux in units of its own spread, so the tracker's costs weigh the same in every song.
std::vector<float> Envelope(const std::vector<float>& flux) {
  if (flux.empty()) return {};
  const double mean = std::accumulate(flux.begin(), flux.end(), 0.0) / flux.size();
  double variance = 0;
  for (float f : flux) variance += (f - mean) * (f - mean);
  const double spread = std::sqrt(variance / flux.size());
  if (spread <= 0) return {};
  std::vector<float> envelope(flux.size());
  for (std::size_t n = 0; n < flux.size(); ++n) envelope[n] = static_cast<float>(flux[n] / spread);
  return envelope;
}

// The sum of a[n] * b[n] over `pairs` values, in eight running sums side by side, so the
// products are summed in parallel. A function of its own, called once per lag, like the
// tracker's step below: the browser optimises a function once it has been called a while,
// never a call already under way, which for one loop over every lag would be all of them.
[[gnu::noinline]] double ProductSum(const float* a, const float* b, int pairs) {
  constexpr int kLanes = 8;
  std::array<float, kLanes> sums{};
  int n = 0;
  for (; n + kLanes <= pairs; n += kLanes)
    for (int k = 0; k < kLanes; ++k) sums[k] += a[n + k] * b[n + k];
  double sum = std::accumulate(sums.begin(), sums.end(), 0.0);
  for (; n < pairs; ++n) sum += a[n] * b[n];
  return sum;
}

// Mean product of the envelope (less its mean) with itself `lag` frames later.
std::vector<double> Autocorrelation(const std::vector<float>& envelope, int maxLag) {
  const int count = static_cast<int>(envelope.size());
  const double mean = std::accumulate(envelope.begin(), envelope.end(), 0.0) / count;
  std::vector<float> centred(envelope.begin(), envelope.end());
  for (float& x : centred) x -= static_cast<float>(mean);
  std::vector<double> r(maxLag + 1, 0.0);
  for (int lag = 1; lag <= maxLag && lag < count; ++lag) {
    const int pairs = count - lag;
    r[lag] = ProductSum(centred.data(), centred.data() + lag, pairs) / pairs;
  }
  return r;
}

// The best earlier beat for frame n, between `nearest` and `farthest` frames back: its
// frame (-1 for none) and its score less the cost of the interval.
[[gnu::noinline]] std::pair<int, double> BestEarlierBeat(const std::vector<double>& score, const std::vector<double>& cost,
                                                        int n, int nearest, int farthest) {
  int from = -1;
  double best = 0;
  for (int gap = nearest; gap <= farthest && n - gap >= 0; ++gap) {
    const double candidate = score[n - gap] - cost[gap];
    if (from < 0 || candidate > best) {
      best = candidate;
      from = n - gap;
    }
  }
  return {from, best};
}

// The envelope blurred over a few frames, so a beat a frame off its peak still scores.
std::vector<float> Smoothed(const std::vector<float>& envelope, double beatFrames) {
  const double sigma = std::max(1.0, beatFrames / 32);
  const int reach = static_cast<int>(std::ceil(2 * sigma));
  std::vector<double> kernel(2 * reach + 1);
  for (int k = -reach; k <= reach; ++k) kernel[k + reach] = std::exp(-0.5 * k * k / (sigma * sigma));
  const int count = static_cast<int>(envelope.size());
  std::vector<float> out(count);
  for (int n = 0; n < count; ++n) {
    double sum = 0;
    for (int k = -reach; k <= reach; ++k)
      if (n + k >= 0 && n + k < count) sum += kernel[k + reach] * envelope[n + k];
    out[n] = static_cast<float>(sum);
  }
  return out;
}

}  // namespace

BeatGrid::BeatGrid(const std::vector<float>& flux, double fps) {
  const std::vector<float> envelope = Envelope(flux);
  if (envelope.empty() || fps <= 0) return;
  const double beatFrames = EstimateBeatFrames(envelope, fps);
  beatSeconds_ = beatFrames / fps;
  beats_ = TrackBeats(envelope, beatFrames, fps);
}

double BeatGrid::EstimateBeatFrames(const std::vector<float>& envelope, double fps) {
  const int shortest = std::max(2, static_cast<int>(std::floor(kShortestBeatSeconds * fps)));
  const int longest = std::max(shortest, static_cast<int>(std::ceil(kLongestBeatSeconds * fps)));
  const std::vector<double> r = Autocorrelation(envelope, 4 * longest + 8);
  const auto score = [&](int lag) {
    const double octaves = std::log2(lag / (kPreferredBeatSeconds * fps));
    const double prior = std::exp(-0.5 * octaves * octaves / (kTempoSpreadOctaves * kTempoSpreadOctaves));
    // A multiple of a whole-frame lag can miss the true multiple by up to its factor in frames.
    const auto near = [&](int multiple) {
      return *std::max_element(r.begin() + multiple * lag - multiple + 1, r.begin() + multiple * lag + multiple);
    };
    return (r[lag] + kHalfBarWeight * near(2) + kBarWeight * near(4)) * prior;
  };
  int best = static_cast<int>(std::lround(kPreferredBeatSeconds * fps));
  for (int lag = shortest; lag <= longest; ++lag)
    if (score(lag) > score(best)) best = lag;
  // The peak between whole frames, from the parabola through it and its neighbours.
  const double left = score(best - 1), middle = score(best), right = score(best + 1);
  const double curvature = left - 2 * middle + right;
  const double shift = curvature < 0 ? std::clamp(0.5 * (left - right) / curvature, -0.5, 0.5) : 0.0;
  return best + shift;
}

// Dynamic programming over the frames: each frame's best score is its own envelope plus
// the best earlier beat between half a period and two periods back, less the cost of that
// interval; the beats are the chain back from the best frame of the last period.
std::vector<double> BeatGrid::TrackBeats(const std::vector<float>& envelope, double beatFrames, double fps) {
  const std::vector<float> local = Smoothed(envelope, beatFrames);
  const int count = static_cast<int>(local.size());
  const int nearest = std::max(1, static_cast<int>(std::lround(beatFrames / 2)));
  const int farthest = std::max(nearest, static_cast<int>(std::lround(2 * beatFrames)));
  std::vector<double> cost(farthest + 1, 0.0);
  for (int gap = nearest; gap <= farthest; ++gap) {
    const double ratio = std::log(gap / beatFrames);
    cost[gap] = kTightness * ratio * ratio;
  }
  std::vector<double> score(count);
  std::vector<int> previous(count, -1);
  for (int n = 0; n < count; ++n) {
    const auto [from, best] = BestEarlierBeat(score, cost, n, nearest, farthest);
    previous[n] = from;
    score[n] = local[n] + (from < 0 ? 0.0 : best);
  }
  const int lastPeriod = std::max(0, count - static_cast<int>(std::lround(beatFrames)));
  int frame = static_cast<int>(std::max_element(score.begin() + lastPeriod, score.end()) - score.begin());
  std::vector<double> beats;
  for (; frame >= 0; frame = previous[frame]) beats.push_back(frame / fps);
  std::reverse(beats.begin(), beats.end());
  return beats;
}

BeatGrid::Level BeatGrid::LevelAt(double seconds) const {
  double from = 0, length = beatSeconds_;
  const auto after = std::upper_bound(beats_.begin(), beats_.end(), seconds);
  if (beats_.empty()) {
    from = 0;
  } else if (after == beats_.begin()) {
    from = beats_.front() - length * std::ceil((beats_.front() - seconds) / length);
  } else if (after == beats_.end()) {
    from = beats_.back() + length * std::floor((seconds - beats_.back()) / length);
  } else {
    from = *(after - 1);
    length = *after - from;
  }
  const double phase = std::fmod((seconds - from) / length, 1.0);
  if (phase < kOnBeat || phase >= 1 - kOnBeat) return Level::Beat;
  if (phase >= kEighthFrom && phase < kEighthUntil) return Level::Eighth;
  return Level::Sixteenth;
}

}  // namespace trilane
