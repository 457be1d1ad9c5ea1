#pragma once
#include <memory>

#include "app/FrameRunner.h"

namespace trilane {

// The frames of the web game, which tell the player in the scene's notice box when the
// browser stopped storing their progress (its storage full or refused), once per stretch of
// failed copies; the game goes on, and what was stored before stays as it was.
class StorageNoticeFrames : public FrameRunner {
 public:
  explicit StorageNoticeFrames(std::unique_ptr<FrameRunner> frames) : frames_(std::move(frames)) {}

  bool RunFrame(InputRecorder& input) override;
  [[nodiscard]] std::string StatsSummary() const override { return frames_->StatsSummary(); }
  void RestartStats() override { frames_->RestartStats(); }

 private:
  std::unique_ptr<FrameRunner> frames_;
};

}  // namespace trilane
