/*
 * Hands the recorded input to the World, steps it by a fixed 1/60 s whatever the real time, and
 * moves the camera effects on by the World's unscaled time.
 */
#include "app/HeadlessFrames.h"

#include <thread>

#include "app/TerminationSignals.h"
#include "engine/InputRecorder.h"
#include "engine/World.h"
#include "render/SdlCameraEffects.h"

namespace trilane {

HeadlessFrames::HeadlessFrames(World& world, std::function<bool()> requestsInFlight, SdlCameraEffects& effects)
    : world_(world),
      requestsInFlight_(std::move(requestsInFlight)),
      effects_(effects),
      lastFrame_(std::chrono::steady_clock::now()) {}

bool HeadlessFrames::RunFrame(InputRecorder& input) {
  if (requestsInFlight_ && requestsInFlight_()) {
    const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(kFrameSeconds));
    // Counts from the start of the previous frame; if that moment has already passed, there is no
    // wait.
    std::this_thread::sleep_until(lastFrame_ + frame);
  }
  // Taken after the wait, so lastStepSeconds_ leaves the sleep out.
  lastFrame_ = std::chrono::steady_clock::now();
  world_.SetInput(input.TakeFrame());
  world_.Step(kFrameSeconds);
  effects_.Advance(world_.time().unscaledDeltaTime);
  lastStepSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - lastFrame_).count();
  return !world_.quitRequested() && !TerminationRequested();
}

}  // namespace trilane
