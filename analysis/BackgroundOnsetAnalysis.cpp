#include "analysis/BackgroundOnsetAnalysis.h"

#include <algorithm>
#include <atomic>

#include "analysis/FluxOnsetDetector.h"

namespace trilane {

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

BackgroundOnsetAnalysis::~BackgroundOnsetAnalysis() { Cancel(); }

int BackgroundOnsetAnalysis::DefaultThreads() {
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()) / 2);
}

std::shared_ptr<const OnsetAnalysisResult> BackgroundOnsetAnalysis::Analyze(std::shared_ptr<const DecodedAudio> audio,
                                                                            float initialLength) {
  Cancel();
  job_ = std::make_shared<Job>();
  if (!audio) {
    job_->FinishEmpty();
    return job_;
  }
  const FluxOnsetDetector detector(threads_, initialLength);
  worker_ = std::thread([job = job_, audio = std::move(audio), detector] { job->Run(*audio, detector); });
  return job_;
}

bool BackgroundOnsetAnalysis::IsBusy() const { return job_ && !job_->IsDone(); }

void BackgroundOnsetAnalysis::Cancel() {
  if (job_) job_->RequestStop();
  if (worker_.joinable()) worker_.join();
}

}  // namespace trilane
