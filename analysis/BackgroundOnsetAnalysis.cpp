#include "analysis/BackgroundOnsetAnalysis.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <utility>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "analysis/FluxOnsetDetector.h"

namespace trilane {

namespace {
// A song's samples are tens of megabytes, freed here when the analysis held the last
// reference. The C library keeps freed blocks of that size for its next allocations
// rather than giving them back, so the game would stay that much bigger after every
// import: hand them back to the system.
void ReleaseSamples(std::shared_ptr<const DecodedAudio> audio) {
  audio.reset();
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

// Four seconds of struck tones over a little noise, four strikes a second: every part of
// the detector has beats to find.
DecodedAudio MadeUpBeats() {
  constexpr int kRate = 44100;
  DecodedAudio audio;
  audio.sampleRate = kRate;
  audio.samples.resize(4 * kRate);
  unsigned noise = 1;
  for (std::size_t i = 0; i < audio.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    noise = noise * 1664525u + 1013904223u;
    const double strike = 0.5 * std::sin(2 * std::numbers::pi * 440 * t) * std::exp(-std::fmod(t, 0.25) * 12);
    audio.samples[i] = static_cast<float>(strike + 0.01 * (static_cast<double>(noise) / 4294967296.0 - 0.5));
  }
  return audio;
}
}  // namespace

// One analysis. The worker thread writes the onsets and the cancelled flag, then releases
// them with `done_`; the game thread reads them only after acquiring `done_`.
class BackgroundOnsetAnalysis::Job final : public OnsetAnalysisResult {
 public:
  [[nodiscard]] bool IsDone() const override { return done_.load(std::memory_order_acquire); }
  [[nodiscard]] float Progress() const override { return progress_.load(std::memory_order_relaxed); }
  [[nodiscard]] bool IsCancelled() const override { return IsDone() && cancelled_; }
  [[nodiscard]] const std::vector<Onset>& Onsets() const override {
    static const std::vector<Onset> none;
    return IsDone() ? onsets_ : none;
  }

  void Run(const DecodedAudio& audio, const FluxOnsetDetector& detector) {
    std::optional<std::vector<Onset>> onsets = detector.Detect(audio, [this](float fraction) {
      progress_.store(fraction, std::memory_order_relaxed);
      return !stopRequested_.load(std::memory_order_relaxed);
    });
    if (onsets)
      onsets_ = std::move(*onsets);
    else
      cancelled_ = true;
    done_.store(true, std::memory_order_release);
  }
  void FinishEmpty() {
    progress_.store(1.0f, std::memory_order_relaxed);
    done_.store(true, std::memory_order_release);
  }
  void RequestStop() { stopRequested_.store(true, std::memory_order_relaxed); }

 private:
  std::atomic<bool> done_{false};
  std::atomic<bool> stopRequested_{false};
  std::atomic<float> progress_{0.0f};
  bool cancelled_ = false;
  std::vector<Onset> onsets_;
};

BackgroundOnsetAnalysis::BackgroundOnsetAnalysis(int threads) : threads_(std::max(1, threads)) {}

BackgroundOnsetAnalysis::~BackgroundOnsetAnalysis() {
  Cancel();
  if (warmUp_.joinable()) warmUp_.join();
}

void BackgroundOnsetAnalysis::Prepare() {
  if (std::exchange(prepared_, true)) return;
  warmUp_ = std::thread([threads = threads_] { (void)FluxOnsetDetector(threads).Detect(MadeUpBeats()); });
}

std::shared_ptr<const OnsetAnalysisResult> BackgroundOnsetAnalysis::Analyze(std::shared_ptr<const DecodedAudio> audio,
                                                                            float initialLength) {
  Cancel();
  if (warmUp_.joinable()) warmUp_.join();
  job_ = std::make_shared<Job>();
  if (!audio) {
    job_->FinishEmpty();
    return job_;
  }
  const FluxOnsetDetector detector(threads_, initialLength);
  worker_ = std::thread([job = job_, audio = std::move(audio), detector]() mutable {
    job->Run(*audio, detector);
    ReleaseSamples(std::move(audio));
  });
  return job_;
}

bool BackgroundOnsetAnalysis::IsBusy() const { return job_ && !job_->IsDone(); }

void BackgroundOnsetAnalysis::Cancel() {
  if (job_) job_->RequestStop();
  if (worker_.joinable()) worker_.join();
}

}  // namespace trilane
