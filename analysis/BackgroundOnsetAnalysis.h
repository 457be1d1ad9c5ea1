#pragma once
#include <memory>
#include <thread>

#include "platform/OnsetAnalysis.h"

namespace trilane {

// The onset analysis of the game: each analysis runs the spectral-flux detector on a worker
// thread of its own, while the game thread polls the result once per frame. Starting a new
// analysis, Cancel() and destruction stop the running one and wait for its thread, which
// stops within one step of the detector; its result then reports done and cancelled.
class BackgroundOnsetAnalysis final : public OnsetAnalysis {
 public:
  // threads: how many threads one analysis may use; by default half the cores, so the
  // game thread keeps one to itself.
  explicit BackgroundOnsetAnalysis(int threads = DefaultThreads());
  ~BackgroundOnsetAnalysis() override;
  BackgroundOnsetAnalysis(const BackgroundOnsetAnalysis&) = delete;
  BackgroundOnsetAnalysis& operator=(const BackgroundOnsetAnalysis&) = delete;

  [[nodiscard]] std::shared_ptr<const OnsetAnalysisResult> Analyze(std::shared_ptr<const DecodedAudio> audio,
                                                                   float initialLength) override;
  void Cancel() override;
  // Whether an analysis is still running.
  [[nodiscard]] bool IsBusy() const;

  [[nodiscard]] static int DefaultThreads();

 private:
  class Job;

  int threads_;
  std::shared_ptr<Job> job_;
  std::thread worker_;
};

}  // namespace trilane
