#pragma once
#include <chrono>
#include <functional>

#include "app/FrameRunner.h"

namespace trilane {

class SdlCameraEffects;
class World;

// Frames without a window at 60 per game second, as fast as the machine goes, except
// while work outside the game thread is under way (a transfer of the HTTP loader, the
// decoding or analysis of a song): then each frame takes its real 1/60 s, so the
// downloads' stall watch and the remote configuration's time limit count real seconds, and
// a song's analysis takes the game time it takes a player. `requestsInFlight` tells
// whether such work runs. The hit flash runs its course with the frames, as in a window,
// so a picture taken later does not keep it.
class HeadlessFrames : public FrameRunner {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60;

  HeadlessFrames(World& world, std::function<bool()> requestsInFlight, SdlCameraEffects& effects);

  bool RunFrame(InputRecorder& input) override;
  // The real time the last frame's step took, without the wait that paced it.
  [[nodiscard]] double lastStepSeconds() const { return lastStepSeconds_; }

 private:
  World& world_;
  std::function<bool()> requestsInFlight_;
  SdlCameraEffects& effects_;
  std::chrono::steady_clock::time_point lastFrame_;
  double lastStepSeconds_ = 0;
};

}  // namespace trilane
