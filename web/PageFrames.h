#pragma once
#include <memory>

#include "app/FrameRunner.h"

namespace trilane {

class World;

// The frames of the game on the page's canvas: they draw with the canvas's WebGL context,
// and before each frame the screen takes the phone's safe-area insets as the page last
// measured them (a rotation or a resize changes them).
class PageFrames : public FrameRunner {
 public:
  PageFrames(World& world, std::unique_ptr<FrameRunner> frames);

  bool RunFrame(InputRecorder& input) override;
  [[nodiscard]] std::string StatsSummary() const override { return frames_->StatsSummary(); }

 private:
  World& world_;
  std::unique_ptr<FrameRunner> frames_;
};

}  // namespace trilane
