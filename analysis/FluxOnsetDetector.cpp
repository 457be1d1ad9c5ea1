#include "analysis/FluxOnsetDetector.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <optional>
#include <thread>

#include "analysis/AccentStrength.h"
#include "analysis/BandNovelty.h"
#include "analysis/BandRise.h"
#include "analysis/BeatGrid.h"
#include "analysis/FluxNeighbourhood.h"
#include "analysis/HiddenOnsets.h"
#include "analysis/LogFilterbank.h"
#include "analysis/RealFft.h"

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
// Below this the flux is the kick drum's and the bass's: a kick under hi-hats hardly rises
// in the whole spectrum, but it is the loudest thing of its bar down there.
constexpr double kLowBandHz = 160;
// The low flux a peak carries is the largest within this many seconds of it: low notes take
// a few frames longer to rise through the window.
constexpr double kLowReachSeconds = 0.02;
// The flux peaks slightly before a sharp attack reaches the window's centre.
constexpr double kTimeCorrection = 0.005;
// The hidden onsets' signals (HiddenOnsetSignals): how many frames back a slow attack is
// measured from, where the high band starts, the range of the broad rise, what "more than
// doubles" means there and the magnitude below which a band counts as empty (about 80 dB
// under the loudest bands at the reference level).
constexpr int kSlowFrames = 3;
constexpr double kHighBandHz = 8000;
constexpr double kBroadFromHz = 1500;
constexpr double kBroadToHz = 6000;
constexpr float kBroadRiseRatio = 2.0f;
constexpr float kBroadFloor = 0.01f;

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

// The browser first runs the game's code from a quick compile, and optimises a function
// only once it has run a while: a call already under way stays on the quick code to its end,
// which for a loop over the whole song is all of it. So the loops over a song call small
// functions many times (a few thousand samples, a frame), which the desktop's compiler
// would otherwise fold into the one call.
constexpr std::size_t kSamplesPerCall = 4096;

[[gnu::noinline]] double AddSquares(const float* samples, std::size_t count, double sum) {
  for (std::size_t i = 0; i < count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return sum;
}

// The factor that brings the song to the reference level; none for silence.
std::optional<float> NormalisingGain(const std::vector<float>& samples) {
  double sum = 0;
  for (std::size_t at = 0; at < samples.size(); at += kSamplesPerCall)
    sum = AddSquares(samples.data() + at, std::min(kSamplesPerCall, samples.size() - at), sum);
  const double rms = samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
  if (rms < kSilentRms) return std::nullopt;
  return static_cast<float>(std::min(kReferenceRms / rms, kMaxGain));
}

// Every detection function of the song, one value per frame.
struct DetectionFunctions {
  explicit DetectionFunctions(int frames)
      : flux(frames, 0.0f), lowFlux(frames, 0.0f),
        hidden{std::vector<float>(frames, 0.0f), std::vector<float>(frames, 0.0f), std::vector<float>(frames, 0.0f),
               std::vector<float>(frames, 0.0f)} {}
  std::vector<float> flux, lowFlux;
  HiddenOnsetSignals hidden;
};

// Computes the detection functions of a run of frames. Each thread has its own, so runs are
// independent: a run starts a few frames early to have the frames its first frames are
// compared with. The steps of a frame are functions of their own, not folded into the run's
// loop (see kSamplesPerCall).
class FluxWorker {
 public:
  FluxWorker(const DecodedAudio& audio, const FrameLayout& layout, const LogFilterbank& filterbank, float gain)
      : audio_(audio), layout_(layout), filterbank_(filterbank), fft_(layout.window), frame_(layout.window),
        magnitudes_(layout.window / 2 + 1), lowBands_(filterbank.BandsBelow(kLowBandHz)),
        highBands_(filterbank.BandsBelow(kHighBandHz)), broadFirst_(filterbank.BandsBelow(kBroadFromHz)),
        broadEnd_(filterbank.BandsBelow(kBroadToHz)), current_(filterbank.BandCount()), slowest_(filterbank.BandCount()),
        linear_(filterbank.BandCount()), previousLinear_(filterbank.BandCount()),
        history_(kSlowFrames, std::vector<float>(filterbank.BandCount())), novelty_(filterbank.BandCount()) {
    window_.resize(layout.window);
    for (int i = 0; i < layout.window; ++i)
      window_[i] = gain * static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / layout.window));
  }

  void Run(int firstFrame, int endFrame, DetectionFunctions& out) {
    // The comparisons reach back up to a quarter second, and the smoothed bands one frame
    // ahead: a run starts early and ends a frame late.
    const int warmFrom = std::max(0, firstFrame - BandNovelty::kFrames - 2);
    const int lastFrame = std::min(endFrame, layout_.frames - 1);
    for (int n = warmFrom; n <= lastFrame; ++n) {
      LogBands(n, current_, linear_);
      if (n > 0 && n < endFrame && n >= firstFrame) Measure(n, out);
      if (n == 1 || n >= warmFrom + 2) {
        const std::vector<float>* before = n >= 2 ? &history_[(n - 2) % kSlowFrames] : nullptr;
        AddNovelty(n - 1, before, history_[(n - 1) % kSlowFrames], &current_, firstFrame, endFrame, out);
      }
      if (n == layout_.frames - 1 && n < endFrame) {
        const std::vector<float>* before = n >= 1 ? &history_[(n - 1) % kSlowFrames] : nullptr;
        AddNovelty(n, before, current_, nullptr, firstFrame, endFrame, out);
      }
      std::swap(history_[n % kSlowFrames], current_);
      std::swap(previousLinear_, linear_);
    }
  }

 private:
  // Smooths frame m's bands for the novelty, and measures it when m belongs to the run.
  [[gnu::noinline]] void AddNovelty(int m, const std::vector<float>* before, const std::vector<float>& at,
                                    const std::vector<float>* after, int firstFrame, int endFrame, DetectionFunctions& out) {
    novelty_.Add(m, before, at, after);
    if (m >= firstFrame && m < endFrame) out.hidden.novelty[m] = novelty_.Rise(m);
  }

  // Every function at frame n, from the frames before it in the history.
  [[gnu::noinline]] void Measure(int n, DetectionFunctions& out) {
    const std::vector<float>& previous = history_[(n - 1) % kSlowFrames];
    const int bands = static_cast<int>(current_.size());
    out.lowFlux[n] = RiseOverNeighbours(current_, previous, 0, lowBands_);
    out.flux[n] = out.lowFlux[n] + RiseOverNeighbours(current_, previous, lowBands_, bands);
    out.hidden.highFlux[n] = RiseOverNeighbours(current_, previous, highBands_, bands);
    slowest_ = previous;
    for (int back = 2; back <= kSlowFrames && n - back >= 0; ++back) {
      const std::vector<float>& before = history_[(n - back) % kSlowFrames];
      for (int b = 0; b < bands; ++b) slowest_[b] = std::max(slowest_[b], before[b]);
    }
    out.hidden.slowFlux[n] = RiseOverNeighbours(current_, slowest_, 0, bands);
    out.hidden.broadRise[n] = BroadRise();
  }

  // Log-compressed band magnitudes of the frame centred on sample n * hop, and the
  // magnitudes themselves.
  [[gnu::noinline]] void LogBands(int n, std::vector<float>& bands, std::vector<float>& linear) {
    const long start = static_cast<long>(n) * layout_.hop - layout_.window / 2;
    const long total = static_cast<long>(audio_.samples.size());
    const int first = static_cast<int>(std::clamp(-start, 0L, static_cast<long>(layout_.window)));
    const int end = static_cast<int>(std::clamp(total - start, static_cast<long>(first), static_cast<long>(layout_.window)));
    std::fill(frame_.begin(), frame_.begin() + first, 0.0f);
    const float* samples = audio_.samples.data();
    for (int i = first; i < end; ++i) frame_[i] = samples[start + i] * window_[i];
    std::fill(frame_.begin() + end, frame_.end(), 0.0f);
    fft_.Magnitudes(frame_.data(), magnitudes_.data());
    filterbank_.Apply(magnitudes_.data(), linear.data());
    for (std::size_t b = 0; b < bands.size(); ++b) bands[b] = std::log10(1.0f + linear[b]);
  }

  // The share of the broad range's bands that more than double against the largest of the
  // band and its neighbours in the frame before; empty bands do not count as rising.
  [[nodiscard]] float BroadRise() const {
    if (broadEnd_ <= broadFirst_) return 0.0f;
    int rising = 0;
    for (int b = broadFirst_; b < broadEnd_; ++b) {
      if (linear_[b] < kBroadFloor) continue;
      float reference = previousLinear_[b];
      if (b > broadFirst_) reference = std::max(reference, previousLinear_[b - 1]);
      if (b + 1 < broadEnd_) reference = std::max(reference, previousLinear_[b + 1]);
      if (linear_[b] > kBroadRiseRatio * reference) ++rising;
    }
    return static_cast<float>(rising) / static_cast<float>(broadEnd_ - broadFirst_);
  }

  const DecodedAudio& audio_;
  const FrameLayout& layout_;
  const LogFilterbank& filterbank_;
  RealFft fft_;
  std::vector<float> window_, frame_, magnitudes_;
  int lowBands_, highBands_, broadFirst_, broadEnd_;
  std::vector<float> current_, slowest_, linear_, previousLinear_;
  std::vector<std::vector<float>> history_;  // the last kSlowFrames frames' bands, by frame modulo kSlowFrames
  BandNovelty novelty_;
};

// The onset at frame n, measured on the whole flux: its flux, how far it rises out of the
// surrounding second, and its low band's flux (low notes take a few frames longer to rise).
FluxPeak PeakAt(int n, const DetectionFunctions& functions, FluxNeighbourhood& around, double fps) {
  const float value = around.LargestWithin(n, 1.0 / fps);
  const float lowFlux = FluxNeighbourhood(functions.lowFlux, fps).LargestWithin(n, kLowReachSeconds);
  return {n / fps, value, value / std::max(around.ContextMedian(n), 1e-3f), lowFlux};
}

std::vector<FluxPeak> PeaksAt(const std::vector<int>& frames, const DetectionFunctions& functions, double fps) {
  FluxNeighbourhood around(functions.flux, fps);
  std::vector<FluxPeak> peaks;
  peaks.reserve(frames.size());
  for (int n : frames) peaks.push_back(PeakAt(n, functions, around, fps));
  return peaks;
}

// The onsets the whole flux finds and those it hides, in time order with their strengths.
// The beat grid needs the flux alone: with threads to spare it is found on one of its own
// while the peaks are.
std::vector<Onset> PickOnsets(const DetectionFunctions& functions, double fps, int threads) {
  std::optional<BeatGrid> beats;
  std::jthread gridFinder;
  if (threads > 1)
    gridFinder = std::jthread([&] { beats.emplace(functions.flux, fps); });
  else
    beats.emplace(functions.flux, fps);
  const std::vector<int> found = FluxNeighbourhood::OnsetFrames(functions.flux, fps);
  const std::vector<FluxPeak> peaks = PeaksAt(found, functions, fps);
  const std::vector<FluxPeak> hidden = PeaksAt(HiddenOnsets::Frames(functions.hidden, found, fps), functions, fps);
  if (gridFinder.joinable()) gridFinder.join();
  const BeatGrid& grid = *beats;
  const std::vector<float> strengths = AccentStrength::Of(peaks, grid);
  const std::vector<float> hiddenStrengths = AccentStrength::OfHidden(hidden, peaks, grid);
  std::vector<Onset> onsets;
  onsets.reserve(peaks.size() + hidden.size());
  for (std::size_t i = 0; i < peaks.size(); ++i)
    onsets.push_back({static_cast<float>(peaks[i].seconds + kTimeCorrection), strengths[i]});
  for (std::size_t i = 0; i < hidden.size(); ++i)
    onsets.push_back({static_cast<float>(hidden[i].seconds + kTimeCorrection), hiddenStrengths[i]});
  std::sort(onsets.begin(), onsets.end(), [](const Onset& a, const Onset& b) { return a.timestamp < b.timestamp; });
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
  DetectionFunctions functions(layout.frames);

  // Steps of stepSeconds are handed out to the threads as they come free; the calling
  // thread works too and is the only one that reports progress.
  const int stepFrames = FramesIn(stepSeconds_, layout.fps);
  const int steps = (layout.frames + stepFrames - 1) / stepFrames;
  std::atomic<int> nextStep{0};
  std::atomic<int> framesDone{0};
  std::atomic<bool> stopped{false};
  const auto work = [&](bool reports) {
    FluxWorker worker(audio, layout, filterbank, *gain);
    for (int step = nextStep++; step < steps && !stopped; step = nextStep++) {
      const int first = step * stepFrames;
      const int end = std::min(layout.frames, first + stepFrames);
      worker.Run(first, end, functions);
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
  std::vector<Onset> onsets = PickOnsets(functions, layout.fps, threads_);
  if (progress) progress(1.0f);
  return onsets;
}

}  // namespace trilane
