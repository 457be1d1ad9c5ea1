#include "backends/FluxOnsetDetector.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>

#include "backends/AccentStrength.h"
#include "backends/BeatGrid.h"
#include "backends/LogFilterbank.h"
#include "backends/RealFft.h"

namespace trilane {
namespace {

constexpr double kFramesPerSecond = 100;
constexpr double kWindowSeconds = 0.046;  // 2048 samples at 44.1 and 48 kHz, 1024 at 22.05 kHz
constexpr double kBandsPerOctave = 24;
constexpr double kMinHz = 30;
constexpr double kMaxHz = 16000;
constexpr double kReferenceRms = 0.1;  // every song is analysed at this level
constexpr double kSilentRms = 1e-5;    // below this there is nothing to hear
constexpr double kMaxGain = 1000;
// Peak picking, in seconds: a peak is the largest within +-30 ms, stands above the mean of
// the 100 ms before and 70 ms after by kMinRise, rises kMinBackgroundRatio times out of the
// median of the surrounding second, and comes more than 30 ms after the previous onset.
// How strong an accent each one is, AccentStrength decides.
constexpr double kPeakSeconds = 0.03;
constexpr double kMeanBeforeSeconds = 0.10;
constexpr double kMeanAfterSeconds = 0.07;
constexpr double kContextSeconds = 1.0;
constexpr double kCombineSeconds = 0.03;
constexpr float kMinRise = 1.0f;
constexpr float kMinBackgroundRatio = 2.5f;
// Below this the flux is the kick drum's and the bass's: a kick under hi-hats hardly rises
// in the whole spectrum, but it is the loudest thing of its bar down there.
constexpr double kLowBandHz = 160;
// The low flux a peak carries is the largest within this many seconds of it: low notes take
// a few frames longer to rise through the window.
constexpr double kLowReachSeconds = 0.02;
// The flux peaks slightly before a sharp attack reaches the window's centre.
constexpr double kTimeCorrection = 0.005;

struct FrameLayout {
  int hop = 0;
  int window = 0;
  int frames = 0;
  double fps = 0;
};

FrameLayout LayoutFor(const DecodedAudio& audio) {
  FrameLayout layout;
  layout.hop = std::max(1, static_cast<int>(std::lround(audio.sampleRate / kFramesPerSecond)));
  // The power of two nearest (on a log scale) to the window length, so every rate from
  // 22.05 to 48 kHz keeps a window of about the same duration.
  layout.window = 1 << static_cast<int>(std::lround(std::log2(kWindowSeconds * audio.sampleRate)));
  // Frames run from the very start (a song may begin with a hit) to the last one that
  // still lies wholly inside the audio: the edge of the file is no onset.
  const long usable = static_cast<long>(audio.samples.size()) - layout.window / 2;
  layout.frames = usable < 0 ? 0 : static_cast<int>(usable / layout.hop) + 1;
  layout.fps = static_cast<double>(audio.sampleRate) / layout.hop;
  return layout;
}

// The factor that brings the song to the reference level; none for silence.
std::optional<float> NormalisingGain(const std::vector<float>& samples) {
  double sum = 0;
  for (float x : samples) sum += static_cast<double>(x) * x;
  const double rms = samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
  if (rms < kSilentRms) return std::nullopt;
  return static_cast<float>(std::min(kReferenceRms / rms, kMaxGain));
}

// Computes the flux of a run of frames. Each thread has its own, so runs are independent:
// a run starts one frame early to have the frame its first frame is compared with.
class FluxWorker {
 public:
  FluxWorker(const DecodedAudio& audio, const FrameLayout& layout, const LogFilterbank& filterbank, float gain)
      : audio_(audio), layout_(layout), filterbank_(filterbank), fft_(layout.window), frame_(layout.window),
        magnitudes_(layout.window / 2 + 1), current_(filterbank.BandCount()), previous_(filterbank.BandCount()) {
    window_.resize(layout.window);
    for (int i = 0; i < layout.window; ++i)
      window_[i] = gain * static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / layout.window));
  }

  void Run(int firstFrame, int endFrame, float* flux, float* lowFlux) {
    if (firstFrame > 0) LogBands(firstFrame - 1, previous_);
    const int lowBands = filterbank_.BandsBelow(kLowBandHz);
    for (int n = firstFrame; n < endFrame; ++n) {
      LogBands(n, current_);
      lowFlux[n] = n > 0 ? PositiveDifference(0, lowBands) : 0.0f;
      flux[n] = n > 0 ? lowFlux[n] + PositiveDifference(lowBands, filterbank_.BandCount()) : 0.0f;
      std::swap(current_, previous_);
    }
  }

 private:
  // Log-compressed band magnitudes of the frame centred on sample n * hop.
  void LogBands(int n, std::vector<float>& bands) {
    const long start = static_cast<long>(n) * layout_.hop - layout_.window / 2;
    const long total = static_cast<long>(audio_.samples.size());
    const int first = static_cast<int>(std::clamp(-start, 0L, static_cast<long>(layout_.window)));
    const int end = static_cast<int>(std::clamp(total - start, static_cast<long>(first), static_cast<long>(layout_.window)));
    std::fill(frame_.begin(), frame_.begin() + first, 0.0f);
    const float* samples = audio_.samples.data();
    for (int i = first; i < end; ++i) frame_[i] = samples[start + i] * window_[i];
    std::fill(frame_.begin() + end, frame_.end(), 0.0f);
    fft_.Magnitudes(frame_.data(), magnitudes_.data());
    filterbank_.Apply(magnitudes_.data(), bands.data());
    for (float& b : bands) b = std::log10(1.0f + b);
  }

  // Sum over bands [first, end) of the rise against the largest of the band and its two
  // neighbours in the previous frame.
  [[nodiscard]] float PositiveDifference(int first, int end) const {
    const int count = static_cast<int>(current_.size());
    float sum = 0;
    for (int b = first; b < end; ++b) {
      float reference = previous_[b];
      if (b > 0) reference = std::max(reference, previous_[b - 1]);
      if (b + 1 < count) reference = std::max(reference, previous_[b + 1]);
      sum += std::max(0.0f, current_[b] - reference);
    }
    return sum;
  }

  const DecodedAudio& audio_;
  const FrameLayout& layout_;
  const LogFilterbank& filterbank_;
  RealFft fft_;
  std::vector<float> window_, frame_, magnitudes_, current_, previous_;
};

int Frames(double seconds, double fps) { return std::max(1, static_cast<int>(std::lround(seconds * fps))); }

// A sliding view of the flux around a frame, for the peak-picking tests.
class FluxNeighbourhood {
 public:
  FluxNeighbourhood(const std::vector<float>& flux, double fps) : flux_(flux), fps_(fps) {}

  [[nodiscard]] bool IsLocalMax(int n) const {
    const int reach = Frames(kPeakSeconds, fps_);
    const auto [first, last] = Range(n, reach, reach);
    return *std::max_element(flux_.begin() + first, flux_.begin() + last) <= flux_[n];
  }
  [[nodiscard]] float Mean(int n) const {
    const auto [first, last] = Range(n, Frames(kMeanBeforeSeconds, fps_), Frames(kMeanAfterSeconds, fps_));
    double sum = 0;
    for (int k = first; k < last; ++k) sum += flux_[k];
    return static_cast<float>(sum / (last - first));
  }
  [[nodiscard]] float ContextMedian(int n) {
    const int reach = Frames(kContextSeconds, fps_);
    const auto [first, last] = Range(n, reach, reach);
    scratch_.assign(flux_.begin() + first, flux_.begin() + last);
    auto middle = scratch_.begin() + scratch_.size() / 2;
    std::nth_element(scratch_.begin(), middle, scratch_.end());
    return *middle;
  }
 private:
  [[nodiscard]] std::pair<int, int> Range(int n, int before, int after) const {
    return {std::max(0, n - before), std::min(static_cast<int>(flux_.size()), n + after + 1)};
  }

  const std::vector<float>& flux_;
  double fps_;
  std::vector<float> scratch_;
};

float LargestNear(const std::vector<float>& values, int n, int reach) {
  const int first = std::max(0, n - reach);
  const int last = std::min(static_cast<int>(values.size()), n + reach + 1);
  return *std::max_element(values.begin() + first, values.begin() + last);
}

std::vector<FluxPeak> PickPeaks(const std::vector<float>& flux, const std::vector<float>& lowFlux, double fps) {
  std::vector<FluxPeak> peaks;
  FluxNeighbourhood around(flux, fps);
  const int combine = Frames(kCombineSeconds, fps);
  const int lowReach = Frames(kLowReachSeconds, fps);
  int previous = -combine - 1;
  for (int n = 0; n < static_cast<int>(flux.size()); ++n) {
    const float value = flux[n];
    if (value <= 0 || n - previous <= combine || !around.IsLocalMax(n) || value < around.Mean(n) + kMinRise)
      continue;
    const float median = around.ContextMedian(n);
    if (value < kMinBackgroundRatio * median) continue;
    peaks.push_back({n / fps, value, value / std::max(median, 1e-3f), LargestNear(lowFlux, n, lowReach)});
    previous = n;
  }
  return peaks;
}

std::vector<Onset> PickOnsets(const std::vector<float>& flux, const std::vector<float>& lowFlux, double fps) {
  const std::vector<FluxPeak> peaks = PickPeaks(flux, lowFlux, fps);
  const std::vector<float> strengths = AccentStrength::Of(peaks, BeatGrid(flux, fps));
  std::vector<Onset> onsets(peaks.size());
  for (std::size_t i = 0; i < peaks.size(); ++i)
    onsets[i] = {static_cast<float>(peaks[i].seconds + kTimeCorrection), strengths[i]};
  return onsets;
}

}  // namespace

FluxOnsetDetector::FluxOnsetDetector(int threads, double stepSeconds)
    : threads_(std::max(1, threads)), stepSeconds_(stepSeconds > 0 ? stepSeconds : 5.0) {}

std::optional<std::vector<Onset>> FluxOnsetDetector::Detect(const DecodedAudio& audio,
                                                                    const ProgressCallback& progress) const {
  const std::optional<float> gain = audio.Empty() ? std::nullopt : NormalisingGain(audio.samples);
  if (!gain) {
    if (progress) progress(1.0f);
    return std::vector<Onset>{};
  }
  const FrameLayout layout = LayoutFor(audio);
  const LogFilterbank filterbank(layout.window, audio.sampleRate, kBandsPerOctave, kMinHz, kMaxHz);
  std::vector<float> flux(layout.frames, 0.0f), lowFlux(layout.frames, 0.0f);

  // Steps of stepSeconds are handed out to the threads as they come free; the calling
  // thread works too and is the only one that reports progress.
  const int stepFrames = Frames(stepSeconds_, layout.fps);
  const int steps = (layout.frames + stepFrames - 1) / stepFrames;
  std::atomic<int> nextStep{0};
  std::atomic<int> framesDone{0};
  std::atomic<bool> stopped{false};
  const auto work = [&](bool reports) {
    FluxWorker worker(audio, layout, filterbank, *gain);
    for (int step = nextStep++; step < steps && !stopped; step = nextStep++) {
      const int first = step * stepFrames;
      const int end = std::min(layout.frames, first + stepFrames);
      worker.Run(first, end, flux.data(), lowFlux.data());
      const int done = framesDone += end - first;
      if (reports && progress && !progress(0.99f * done / layout.frames)) stopped = true;
    }
  };
  {
    std::vector<std::jthread> helpers;
    for (int t = 1; t < std::min(threads_, steps); ++t) helpers.emplace_back(work, false);
    work(true);
  }
  if (stopped) return std::nullopt;
  std::vector<Onset> onsets = PickOnsets(flux, lowFlux, layout.fps);
  if (progress) progress(1.0f);
  return onsets;
}

}  // namespace trilane
