#include "app/WindowFrames.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <thread>

#include "app/TerminationSignals.h"
#include "engine/World.h"
#include "render/SdlCameraEffects.h"

namespace trilane {

namespace {
double Seconds(uint64_t ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

// Sleeps until the next frame is due: the thread gives the core back instead of spinning
// (the kernel wakes it within a fraction of a millisecond).
void WaitFor(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

Result<std::unique_ptr<WindowFrames>> WindowFrames::Open(World& world, bool software, const ScreenOptions& screen,
                                                          SdlCameraEffects& effects) {
  WindowOptions options;
  options.software = software;
  if (screen.sizeGiven) {
    options.width = screen.width;
    options.height = screen.height;
  }
  world.screen().safeArea = screen.safeArea;
  auto window = SdlWindow::Open(options);
  if (!window) return Result<std::unique_ptr<WindowFrames>>::Failure(window.error());
  return std::unique_ptr<WindowFrames>(new WindowFrames(world, std::move(window).value(), effects));
}

WindowFrames::WindowFrames(World& world, std::unique_ptr<SdlWindow> window, SdlCameraEffects& effects)
    : world_(world), window_(std::move(window)), renderer_(window_->renderer()), last_(SDL_GetPerformanceCounter()) {
  renderer_.SetCameraEffects(&effects);
  world_.screen().refreshRate = window_->RefreshRate();
  window_->GetSize(world_.screen().width, world_.screen().height);  // the first scene is built for it
}

bool WindowFrames::RunFrame(InputRecorder& input) {
  int width = 0, height = 0;
  window_->GetSize(width, height);
  world_.screen().width = width;
  world_.screen().height = height;
  // The steering keys are the runner's alone: their drag starts only where the level takes
  // it, never on a panel or a button over it.
  const bool steers =
      world_.TakesKeySteering(SteeringKeys::DragStart(static_cast<float>(width), static_cast<float>(height)));
  if (!steers) steering_.Stop(input);
  const WindowEvents events = pump_.Pump(input, world_.screen(), steers ? &steering_ : nullptr);
  if (events.quit || TerminationRequested()) return false;
  if (events.minimized) world_.SendApplicationPause(true);
  if (events.restored) world_.SendApplicationPause(false);
  if (events.resized || events.exposed || events.restored) renderer_.DrawWholeNextFrame();
  world_.SetInput(input.TakeFrame());
  const uint64_t now = SDL_GetPerformanceCounter();
  world_.Step(static_cast<float>(Seconds(now - last_)));
  last_ = now;
  if (world_.quitRequested()) return false;
  if (world_.screen().neverSleep != awake_) SdlWindow::KeepAwake(awake_ = world_.screen().neverSleep);
  // A frame that came out as the one before is not shown again: the window still shows it.
  if (renderer_.Render(world_)) window_->Present(renderer_.lastDrawnRects());
  stats_.Record(Seconds(SDL_GetPerformanceCounter() - now));
  WaitForNextFrame();
  return true;
}

void WindowFrames::WaitForNextFrame() {
  const Screen& screen = world_.screen();
  const int rate = screen.targetFrameRate > 0 ? screen.targetFrameRate : screen.refreshRate;
  // A restful frame (a level waiting for its first tap) needs only every other frame, and
  // the core rests; a tap is still taken within a frame of 33 ms.
  pacer_.SetRate(rate >= 60 && world_.restfulFrame() ? rate / 2 : rate);
  WaitFor(pacer_.WaitAfterFrame(Seconds(SDL_GetPerformanceCounter())));
}

}  // namespace trilane
