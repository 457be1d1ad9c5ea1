#pragma once
#include <functional>
#include <memory>

#include "app/FrameRunner.h"

namespace trilane {

class World;

// The frames of a run whose app goes to the background outside its window (a browser tab
// that is hidden or left): before each frame, a change of `hidden` pauses or resumes the
// game as a phone pauses and resumes an app, so a running level pauses and the game saves;
// `saved` runs right after such a pause, when the game has written its data.
class BackgroundFrames : public FrameRunner {
 public:
  BackgroundFrames(World& world, std::unique_ptr<FrameRunner> frames, std::function<bool()> hidden,
                   std::function<void()> saved);

  bool RunFrame(InputRecorder& input) override;
  [[nodiscard]] std::string StatsSummary() const override { return frames_->StatsSummary(); }
  void RestartStats() override { frames_->RestartStats(); }

 private:
  World& world_;
  std::unique_ptr<FrameRunner> frames_;
  std::function<bool()> hidden_;
  std::function<void()> saved_;
  bool paused_ = false;
};

}  // namespace trilane
