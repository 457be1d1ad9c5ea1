#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/Result.h"
#include "platform/AudioDevice.h"

namespace trilane {

// An audio device without sound: clips load at once, voices keep their state and their
// position advances with the frame time while playing. Without a length probe every clip
// has an unknown length (0) and plays on forever; with one (the app passes an MP3 reader)
// clips end and broken files fail as they would on a real device.
class NullAudioDevice final : public AudioDevice {
 public:
  using LengthProbe = std::function<Result<float>(const std::vector<uint8_t>& bytes)>;

  explicit NullAudioDevice(LengthProbe probe = nullptr) : probe_(std::move(probe)) {}

  AudioClipId LoadClip(std::vector<uint8_t> bytes, const std::string& name) override;
  [[nodiscard]] AudioLoadState ClipState(AudioClipId clip) const override;
  [[nodiscard]] std::string ClipError(AudioClipId clip) const override;
  [[nodiscard]] float ClipLength(AudioClipId clip) const override;
  void ReleaseClip(AudioClipId clip) override { clips_.erase(clip); }

  AudioVoiceId CreateVoice() override;
  void DestroyVoice(AudioVoiceId voice) override { voices_.erase(voice); }
  void Play(AudioVoiceId voice, AudioClipId clip, float fromSeconds) override;
  void Pause(AudioVoiceId voice) override;
  void Resume(AudioVoiceId voice) override;
  void Stop(AudioVoiceId voice) override;
  void Seek(AudioVoiceId voice, float seconds) override;
  void SetVolume(AudioVoiceId voice, float volume) override;
  void SetLoop(AudioVoiceId voice, bool loop) override;
  [[nodiscard]] AudioVoiceState VoiceState(AudioVoiceId voice) const override;
  [[nodiscard]] float Position(AudioVoiceId voice) const override;
  [[nodiscard]] float Volume(AudioVoiceId voice) const;  // for tests

  void PlayOneShot(AudioClipId clip, float volume) override;
  [[nodiscard]] bool IsAudible() const override { return false; }
  void Advance(float seconds) override;

  struct OneShot {
    AudioClipId clip;
    float volume;
  };
  [[nodiscard]] const std::vector<OneShot>& oneShots() const { return oneShots_; }
  [[nodiscard]] int voiceCount() const { return static_cast<int>(voices_.size()); }

 private:
  struct Clip {
    AudioLoadState state = AudioLoadState::Loaded;
    std::string error;
    float length = 0;
  };
  struct Voice {
    AudioClipId clip = 0;
    AudioVoiceState state = AudioVoiceState::Stopped;
    float position = 0;
    float volume = 1;
    bool loop = false;
  };
  Voice* Find(AudioVoiceId voice);
  const Voice* Find(AudioVoiceId voice) const;

  LengthProbe probe_;
  std::map<AudioClipId, Clip> clips_;
  std::map<AudioVoiceId, Voice> voices_;
  std::vector<OneShot> oneShots_;
  uint32_t nextId_ = 1;
};

}  // namespace trilane
