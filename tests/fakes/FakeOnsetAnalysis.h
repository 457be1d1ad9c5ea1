#pragma once
#include <memory>
#include <vector>

#include "platform/OnsetAnalysis.h"

namespace trilane {

// An onset analysis that the test drives by hand: every Analyze gives a running job whose
// progress and onsets the test sets. As with the real analysis, a later Analyze or Cancel
// ends the running job as done and cancelled, with an empty track.
class FakeOnsetAnalysis final : public OnsetAnalysis {
 public:
  class Job final : public OnsetAnalysisResult {
   public:
    [[nodiscard]] bool IsDone() const override { return done_; }
    [[nodiscard]] float Progress() const override { return progress_; }
    [[nodiscard]] bool IsCancelled() const override { return cancelled_; }
    [[nodiscard]] const std::vector<Onset>& Onsets() const override { return onsets_; }

    [[nodiscard]] const std::shared_ptr<const DecodedAudio>& audio() const { return audio_; }
    [[nodiscard]] float initialLength() const { return initialLength_; }

    void SetProgress(float progress) { progress_ = progress; }
    void Finish(std::vector<Onset> onsets);
    void Stop();

   private:
    friend class FakeOnsetAnalysis;
    Job(std::shared_ptr<const DecodedAudio> audio, float initialLength)
        : audio_(std::move(audio)), initialLength_(initialLength) {}

    std::shared_ptr<const DecodedAudio> audio_;
    float initialLength_;
    float progress_ = 0;
    bool done_ = false;
    bool cancelled_ = false;
    std::vector<Onset> onsets_;
  };

  [[nodiscard]] std::shared_ptr<const OnsetAnalysisResult> Analyze(std::shared_ptr<const DecodedAudio> audio,
                                                                   float initialLength) override;
  void Cancel() override;

  // Every analysis started, oldest first.
  [[nodiscard]] const std::vector<std::shared_ptr<Job>>& jobs() const { return jobs_; }

 private:
  std::vector<std::shared_ptr<Job>> jobs_;
};

}  // namespace trilane
