#pragma once
#include <memory>

#include "render/SdlCameraEffects.h"

namespace trilane {

class AudioDevice;
class Haptics;

// The sound, the camera flashes and the haptics of a run, installed into the platform for
// as long as this lives: the sound card for a window, the silent device for a headless run
// or a machine without usable sound output; a game controller's rumble for a window only.
class GameOutputs {
 public:
  explicit GameOutputs(bool headless);
  ~GameOutputs();
  GameOutputs(const GameOutputs&) = delete;
  GameOutputs& operator=(const GameOutputs&) = delete;

  [[nodiscard]] SdlCameraEffects& effects() { return effects_; }

 private:
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<Haptics> haptics_;
  SdlCameraEffects effects_;
};

}  // namespace trilane
