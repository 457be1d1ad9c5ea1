/*
 * Hands back an already finished result without looking at the audio, so a caller that polls for
 * completion passes at its first check.
 */
#pragma once
#include "platform/OnsetAnalysis.h"

namespace trilane {

// No analysis: every song is analysed at once and has no onsets.
class NullOnsetAnalysis final : public OnsetAnalysis {
 public:
  [[nodiscard]] std::shared_ptr<const OnsetAnalysisResult> Analyze(std::shared_ptr<const DecodedAudio>,
                                                                   float) override {
    return std::make_shared<NoOnsets>();
  }
  void Cancel() override {}

 private:
  struct NoOnsets final : OnsetAnalysisResult {
    [[nodiscard]] bool IsDone() const override { return true; }
    [[nodiscard]] float Progress() const override { return 1; }
    [[nodiscard]] bool IsCancelled() const override { return false; }
    [[nodiscard]] const std::vector<Onset>& Onsets() const override { return none; }
    // Lives in the result because Onsets returns a reference, which holds only as long as the
    // result does.
    std::vector<Onset> none;
  };
};

}  // namespace trilane
