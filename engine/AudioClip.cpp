/*
 * Loads sound bytes on the platform's audio device and wraps the returned id in a shared clip.
 */
#include "engine/AudioClip.h"

#include "platform/Platform.h"

namespace trilane {

AudioDevice& AudioOutput() { return *GetPlatform().audio; }

std::shared_ptr<AudioClip> AudioClip::Load(std::vector<uint8_t> bytes, std::string name) {
  AudioDevice& device = AudioOutput();
  // `name` is not moved here, since the clip still takes it below.
  const AudioClipId id = device.LoadClip(std::move(bytes), name);
  return std::make_shared<AudioClip>(device, id, std::move(name));
}

}  // namespace trilane
