/*
 * Keeps at most one job running, the last in jobs_; stopped jobs stay listed.
 */
#include "tests/fakes/FakeOnsetAnalysis.h"

namespace trilane {

void FakeOnsetAnalysis::Job::Finish(std::vector<Onset> onsets) {
  onsets_ = std::move(onsets);
  progress_ = 1;
  done_ = true;
}

void FakeOnsetAnalysis::Job::Stop() {
  // A finished job keeps its result and is not marked cancelled afterwards.
  if (done_) return;
  cancelled_ = true;
  done_ = true;
}

std::shared_ptr<const OnsetAnalysisResult> FakeOnsetAnalysis::Analyze(std::shared_ptr<const DecodedAudio> audio,
                                                                      float initialLength) {
  Cancel();
  // The constructor is private to Job and its friend, so make_shared could not call it.
  jobs_.push_back(std::shared_ptr<Job>(new Job(std::move(audio), initialLength)));
  return jobs_.back();
}

void FakeOnsetAnalysis::Cancel() {
  if (!jobs_.empty()) jobs_.back()->Stop();
}

}  // namespace trilane
