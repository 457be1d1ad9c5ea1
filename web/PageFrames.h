#pragma once
#include <memory>
#include <vector>

#include "app/FrameRunner.h"
#include "backends/web/WebTapTargets.h"

namespace trilane {

class World;

// The frames of the game on the page's canvas: they draw with the canvas's WebGL context;
// before each frame the screen takes the phone's safe-area insets as the page last measured
// them (a rotation or a resize changes them), and after it the page learns where a tap
// opens the song picker ("Play my song"'s ADD) or the store's page (Rate us).
class PageFrames : public FrameRunner {
 public:
  PageFrames(World& world, std::unique_ptr<FrameRunner> frames);

  bool RunFrame(InputRecorder& input) override;
  [[nodiscard]] std::string StatsSummary() const override { return frames_->StatsSummary(); }
  void RestartStats() override { frames_->RestartStats(); }

 private:
  // The shown buttons that open what only a tap may open, where a tap reaches them.
  [[nodiscard]] std::vector<PageTapTarget> TapTargets() const;

  World& world_;
  std::unique_ptr<FrameRunner> frames_;
  WebTapTargets tapTargets_;
};

}  // namespace trilane
