#include "app/GameOutputs.h"

#include "backends/sdl/SdlHaptics.h"
#include "backends/sdl/SdlMixerAudioDevice.h"
#include "engine/Log.h"
#include "engine/NullAudioDevice.h"
#include "platform/Platform.h"

namespace trilane {

namespace {
std::unique_ptr<AudioDevice> OpenAudio(bool headless) {
  if (headless) return std::make_unique<NullAudioDevice>();
  auto card = SdlMixerAudioDevice::Open();
  if (card) return std::move(card.value());
  Log::Warning("The game plays without sound: " + card.error());
  return std::make_unique<NullAudioDevice>();
}
}  // namespace

GameOutputs::GameOutputs(bool headless) : audio_(OpenAudio(headless)) {
  if (!headless) haptics_ = std::make_unique<SdlHaptics>();
  Platform& platform = GetPlatform();
  platform.audio = audio_.get();
  platform.cameraEffects = &effects_;
  platform.haptics = haptics_.get();
}

GameOutputs::~GameOutputs() {
  Platform& platform = GetPlatform();
  platform.audio = nullptr;
  platform.cameraEffects = nullptr;
  platform.haptics = nullptr;
}

}  // namespace trilane
