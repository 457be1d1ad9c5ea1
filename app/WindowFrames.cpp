#include "app/WindowFrames.h"

#include <SDL2/SDL.h>

#include "app/TerminationSignals.h"
#include "engine/World.h"
#include "render/SdlCameraEffects.h"
#include "scenes/LevelScenes.h"

namespace trilane {

namespace {
double Seconds(uint64_t ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

// Sleeps most of the wait and spins the last millisecond, so frames start on time.
void WaitPrecisely(double seconds) {
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 until = SDL_GetPerformanceCounter() + static_cast<Uint64>(seconds * static_cast<double>(frequency));
  if (seconds > 0.002) SDL_Delay(static_cast<Uint32>((seconds - 0.0015) * 1000));
  while (SDL_GetPerformanceCounter() < until) {
  }
}
}  // namespace

Result<std::unique_ptr<WindowFrames>> WindowFrames::Open(World& world, bool software, SdlCameraEffects& effects) {
  WindowOptions options;
  options.software = software;
  auto window = SdlWindow::Open(options);
  if (!window) return Result<std::unique_ptr<WindowFrames>>::Failure(window.error());
  return std::unique_ptr<WindowFrames>(new WindowFrames(world, std::move(window).value(), effects));
}

WindowFrames::WindowFrames(World& world, std::unique_ptr<SdlWindow> window, SdlCameraEffects& effects)
    : world_(world), window_(std::move(window)), renderer_(window_->renderer()), last_(SDL_GetPerformanceCounter()) {
  renderer_.SetCameraEffects(&effects);
  world_.screen().refreshRate = window_->RefreshRate();
}

bool WindowFrames::RunFrame(InputRecorder& input) {
  int width = 0, height = 0;
  window_->GetSize(width, height);
  world_.screen().width = width;
  world_.screen().height = height;
  const bool slash = world_.scenes().activeSceneName() == kSceneGamePlaySlash;
  const WindowEvents events = pump_.Pump(input, width, height, slash ? &steering_ : nullptr);
  if (events.quit || TerminationRequested()) return false;
  if (events.minimized) world_.SendApplicationPause(true);
  if (events.restored) world_.SendApplicationPause(false);
  world_.SetInput(input.TakeFrame());
  const uint64_t now = SDL_GetPerformanceCounter();
  world_.Step(static_cast<float>(Seconds(now - last_)));
  last_ = now;
  if (world_.quitRequested()) return false;
  if (world_.screen().neverSleep != awake_) SdlWindow::KeepAwake(awake_ = world_.screen().neverSleep);
  renderer_.Render(world_);
  window_->Present();
  WaitForNextFrame();
  return true;
}

void WindowFrames::WaitForNextFrame() {
  const Screen& screen = world_.screen();
  pacer_.SetRate(screen.targetFrameRate > 0 ? screen.targetFrameRate : screen.refreshRate);
  WaitPrecisely(pacer_.WaitAfterFrame(Seconds(SDL_GetPerformanceCounter())));
}

}  // namespace trilane
