#pragma once
#include <cstdint>
#include <memory>

#include "app/FrameRunner.h"
#include "app/FramePacer.h"
#include "app/FrameStats.h"
#include "app/ScreenOptions.h"
#include "backends/sdl/SdlEventPump.h"
#include "backends/sdl/SdlWindow.h"
#include "backends/sdl/SteeringKeys.h"
#include "engine/Result.h"
#include "render/Renderer.h"

namespace trilane {

class SdlCameraEffects;
class World;

// Frames in the game's window: each frame takes the window's events, steps the World by
// the real time since the last frame, draws it and waits for the next frame at the
// World's target frame rate (or the display's refresh rate), asleep in between. Going to the background and
// coming back pause and resume the game.
class WindowFrames : public FrameRunner {
 public:
  // Opens the window; the World's screen takes the display's refresh rate.
  [[nodiscard]] static Result<std::unique_ptr<WindowFrames>> Open(World& world, bool software, const ScreenOptions& screen,
                                                                  SdlCameraEffects& effects);

  bool RunFrame(InputRecorder& input) override;
  [[nodiscard]] std::string StatsSummary() const override { return stats_.Summary(renderer_.name()); }
  void RestartStats() override { stats_ = FrameStats{}; }

 private:
  WindowFrames(World& world, std::unique_ptr<SdlWindow> window, SdlCameraEffects& effects);
  void WaitForNextFrame();

  World& world_;
  std::unique_ptr<SdlWindow> window_;
  Renderer renderer_;
  SdlEventPump pump_;
  SteeringKeys steering_;
  FramePacer pacer_{60};
  FrameStats stats_;
  uint64_t last_ = 0;
  bool awake_ = false;
};

}  // namespace trilane
