#pragma once
#include <memory>
#include <thread>

#include "engine/WorkerThreads.h"
#include "platform/OnsetAnalysis.h"

namespace trilane {

// The onset analysis of the game: each analysis runs the spectral-flux detector on a worker
// thread of its own, while the game thread polls the result once per frame. Starting a new
// analysis, Cancel() and destruction stop the running one and wait for its thread, which
// stops within one step of the detector; its result then reports done and cancelled.
class BackgroundOnsetAnalysis final : public OnsetAnalysis {
 public:
  // threads: how many threads one analysis may use.
  explicit BackgroundOnsetAnalysis(int threads = WorkerThreads());
  ~BackgroundOnsetAnalysis() override;
  BackgroundOnsetAnalysis(const BackgroundOnsetAnalysis&) = delete;
  BackgroundOnsetAnalysis& operator=(const BackgroundOnsetAnalysis&) = delete;

  [[nodiscard]] std::shared_ptr<const OnsetAnalysisResult> Analyze(std::shared_ptr<const DecodedAudio> audio,
                                                                   float initialLength) override;
  void Cancel() override;
  // The browser first runs the game's code from a quick compile, and optimises a function
  // only once it has run a while, so its first analysis took half again as long as the
  // next: the first call analyses a few seconds of made-up beats on a thread of its own,
  // which an analysis started meanwhile waits for.
  void Prepare() override;
  // Whether an analysis is still running.
  [[nodiscard]] bool IsBusy() const;

 private:
  class Job;

  int threads_;
  std::shared_ptr<Job> job_;
  std::thread worker_;
  std::thread warmUp_;
  bool prepared_ = false;
};

}  // namespace trilane
