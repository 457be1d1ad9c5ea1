#include "app/GameOutputs.h"

#include "backends/sdl/SdlHaptics.h"
#include "backends/sdl/SdlMixerAudioDevice.h"
#include "engine/Log.h"
#include "backends/null/NullAudioDevice.h"
#include "platform/Platform.h"

namespace trilane {

namespace {
// The sound card, else the silent device; a game that will not be heard says so once,
// here, with why (the audio timing screen says it to the player).
std::unique_ptr<AudioDevice> OpenAudio(bool headless) {
  if (headless) {
    Log::Info("The game plays without sound: a headless run has no sound device");
    return std::make_unique<NullAudioDevice>();
  }
  auto card = SdlMixerAudioDevice::Open();
  if (!card) {
    Log::Warning("The game plays without sound: " + card.error());
    return std::make_unique<NullAudioDevice>();
  }
  if (!card.value()->IsAudible())
    Log::Warning("The game plays without sound: the sound output " + card.value()->DriverName() + " plays to no speaker");
  return std::move(card.value());
}
}  // namespace

GameOutputs::GameOutputs(bool headless) : audio_(OpenAudio(headless)) {
  Platform& platform = GetPlatform();
  platform.audio = audio_.get();
  platform.cameraEffects = &effects_;
  if (headless) return;
  haptics_ = std::make_unique<SdlHaptics>();
  platform.haptics = haptics_.get();
}

GameOutputs::~GameOutputs() {
  Platform& platform = GetPlatform();
  const Platform nulls;
  platform.audio = nulls.audio;
  platform.cameraEffects = nulls.cameraEffects;
  platform.haptics = nulls.haptics;
}

}  // namespace trilane
