#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace trilane {

using AudioClipId = uint32_t;   // 0 is no clip
using AudioVoiceId = uint32_t;  // 0 is no voice

enum class AudioLoadState { Loading, Loaded, Failed };
enum class AudioVoiceState { Stopped, Playing, Paused };

// The sound output: clips decoded from encoded bytes, voices that play one clip each
// (one voice per audio source), and fire-and-forget one-shots mixed over them.
// The SDL2_mixer backend plays through the sound card; NullAudioDevice keeps the same
// state without sound for tests and --headless.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Starts decoding `bytes` (MP3 or WAV). Poll ClipState: a clip may be Loading for a
  // while; a broken file ends Failed with ClipError telling why.
  virtual AudioClipId LoadClip(std::vector<uint8_t> bytes, const std::string& name) = 0;
  [[nodiscard]] virtual AudioLoadState ClipState(AudioClipId clip) const = 0;
  [[nodiscard]] virtual std::string ClipError(AudioClipId clip) const = 0;
  [[nodiscard]] virtual float ClipLength(AudioClipId clip) const = 0;  // seconds; 0 when unknown
  virtual void ReleaseClip(AudioClipId clip) = 0;

  virtual AudioVoiceId CreateVoice() = 0;
  virtual void DestroyVoice(AudioVoiceId voice) = 0;
  virtual void Play(AudioVoiceId voice, AudioClipId clip, float fromSeconds) = 0;
  virtual void Pause(AudioVoiceId voice) = 0;
  virtual void Resume(AudioVoiceId voice) = 0;
  virtual void Stop(AudioVoiceId voice) = 0;  // back to the start
  virtual void Seek(AudioVoiceId voice, float seconds) = 0;
  virtual void SetVolume(AudioVoiceId voice, float volume) = 0;  // 0 to 1
  virtual void SetLoop(AudioVoiceId voice, bool loop) = 0;
  [[nodiscard]] virtual AudioVoiceState VoiceState(AudioVoiceId voice) const = 0;
  // Seconds into the clip; a voice that reached the end of a clip without looping is
  // Stopped at 0.
  [[nodiscard]] virtual float Position(AudioVoiceId voice) const = 0;

  virtual void PlayOneShot(AudioClipId clip, float volume) = 0;

  // Seconds between a voice's Position and the sound leaving the speaker: the output
  // buffer the device fills ahead. 0 for a device without one.
  [[nodiscard]] virtual float OutputLatency() const { return 0; }

  // Whether what the device plays reaches a speaker: not for the silent device, nor for a
  // sound output that only pretends to play (SDL's dummy and disk drivers).
  [[nodiscard]] virtual bool IsAudible() const { return true; }

  // Once per frame with the real frame time. A device on a sound card follows the card's
  // clock and may ignore it; a device without one advances its voices by it.
  virtual void Advance(float seconds) = 0;
};

}  // namespace trilane
