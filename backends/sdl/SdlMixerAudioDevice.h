#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "backends/desktop/BackgroundQueue.h"
#include "backends/audio/ClipDecoder.h"
#include "backends/sdl/VoiceMixer.h"
#include "engine/Result.h"
#include "platform/AudioDevice.h"

struct Mix_Chunk;

namespace trilane {

// The sound card through SDL2_mixer. Clips are decoded whole into the card's format by a
// ClipDecoder on a worker thread, so a song never stalls a frame. The voices are mixed by a
// VoiceMixer in the slot SDL2_mixer keeps for music; one-shots take free mixer channels and
// are dropped while every channel is busy. SDL2_mixer has one output per process, so only
// one device can be open at a time.
class SdlMixerAudioDevice final : public AudioDevice {
 public:
  struct Options {
    int rate = 44100;
    int bufferFrames = 1024;  // the card's latency against how often the mix runs
    int effectChannels = 8;   // one-shots that can sound at once
  };

  // Fails with a text when there is no usable sound output (no card, or a device already
  // open); the caller can carry on with a NullAudioDevice.
  [[nodiscard]] static Result<std::unique_ptr<SdlMixerAudioDevice>> Open(const Options& options);
  [[nodiscard]] static Result<std::unique_ptr<SdlMixerAudioDevice>> Open() { return Open(Options()); }
  ~SdlMixerAudioDevice() override;
  SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
  SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

  AudioClipId LoadClip(std::vector<uint8_t> bytes, const std::string& name) override;
  [[nodiscard]] AudioLoadState ClipState(AudioClipId clip) const override;
  [[nodiscard]] std::string ClipError(AudioClipId clip) const override;
  [[nodiscard]] float ClipLength(AudioClipId clip) const override;
  void ReleaseClip(AudioClipId clip) override;

  AudioVoiceId CreateVoice() override { return mixer_.Create(); }
  void DestroyVoice(AudioVoiceId voice) override { mixer_.Destroy(voice); }
  void Play(AudioVoiceId voice, AudioClipId clip, float fromSeconds) override;
  void Pause(AudioVoiceId voice) override { mixer_.Pause(voice); }
  void Resume(AudioVoiceId voice) override { mixer_.Resume(voice); }
  void Stop(AudioVoiceId voice) override { mixer_.Stop(voice); }
  void Seek(AudioVoiceId voice, float seconds) override { mixer_.Seek(voice, seconds); }
  void SetVolume(AudioVoiceId voice, float volume) override { mixer_.SetVolume(voice, volume); }
  void SetLoop(AudioVoiceId voice, bool loop) override { mixer_.SetLoop(voice, loop); }
  [[nodiscard]] AudioVoiceState VoiceState(AudioVoiceId voice) const override { return mixer_.State(voice); }
  [[nodiscard]] float Position(AudioVoiceId voice) const override;

  void PlayOneShot(AudioClipId clip, float volume) override;
  // One buffer of the size SDL hands the mixer (the one asked for until the first mix).
  [[nodiscard]] float OutputLatency() const override;
  // False on SDL's dummy and disk drivers, which take the sound and play it nowhere.
  [[nodiscard]] bool IsAudible() const override;
  // SDL's name of the driver the output runs on ("pulseaudio", "alsa", "dummy", ...).
  [[nodiscard]] std::string DriverName() const;
  // Voices follow the card's clock, not the frame's.
  void Advance(float /*seconds*/) override {}

 private:
  struct Clip {
    explicit Clip(std::string clipName) : name(std::move(clipName)) {}
    const std::string name;
    AudioLoadState state = AudioLoadState::Loading;
    std::string error;
    std::vector<uint8_t> samples;  // in the card's format, while Loaded
    Mix_Chunk* chunk = nullptr;    // the samples as the effect channels take them
    bool released = false;         // a decode still running drops what it made
  };

  SdlMixerAudioDevice(PcmFormat format, int effectChannels, int bufferFrames);
  void Decode(Clip& clip, const std::vector<uint8_t>& bytes);
  [[nodiscard]] const Clip* LoadedClip(AudioClipId clip) const;
  [[nodiscard]] int64_t Frames(const Clip& clip) const;

  const PcmFormat format_;
  const int effectChannels_;
  const int bufferFrames_;  // asked for at opening
  const ClipDecoder decoder_;
  VoiceMixer mixer_;
  mutable std::mutex clipMutex_;  // the decoder thread finishes clips
  std::map<AudioClipId, std::shared_ptr<Clip>> clips_;
  AudioClipId nextClipId_ = 1;
  std::unique_ptr<BackgroundQueue> worker_;
};

}  // namespace trilane
