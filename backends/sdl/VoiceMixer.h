#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

#include "backends/audio/PcmFormat.h"
#include "platform/AudioDevice.h"

namespace trilane {

// Decoded samples of a clip in the output format; the device owns them.
struct PcmClip {
  AudioClipId id = 0;
  const uint8_t* samples = nullptr;
  int64_t frames = 0;  // at least 1
};

// The voices of the audio device, added into the output on the audio thread.
//
// A voice's position counts the frames handed to the card. Between two hand-overs it moves
// on with the clock, never past what was handed over, so a level clock that reads it runs
// smoothly and never goes back while the voice plays. (What is heard trails it by the
// card's buffer, a constant.)
class VoiceMixer {
 public:
  using Clock = std::function<double()>;  // seconds, monotonic

  VoiceMixer(PcmFormat format, Clock clock) : format_(format), clock_(std::move(clock)) {}

  // 0..1 to the mixer's volume scale, shared with the effect channels.
  [[nodiscard]] static int MixVolume(float volume);

  AudioVoiceId Create();
  void Destroy(AudioVoiceId voice);
  void Play(AudioVoiceId voice, const PcmClip& clip, double fromSeconds);
  void Pause(AudioVoiceId voice);
  void Resume(AudioVoiceId voice);
  void Stop(AudioVoiceId voice);
  void Seek(AudioVoiceId voice, double seconds);
  void SetVolume(AudioVoiceId voice, float volume);
  void SetLoop(AudioVoiceId voice, bool loop);
  // Stops every voice on the clip and forgets it: its samples are about to be freed.
  void DropClip(AudioClipId clip);

  [[nodiscard]] AudioVoiceState State(AudioVoiceId voice) const;
  [[nodiscard]] double Position(AudioVoiceId voice) const;  // seconds into the clip
  // Frames the card asked for in its last mix: the size of its buffer (0 before any).
  [[nodiscard]] int64_t FramesPerMix() const;

  // Audio thread: adds every playing voice into `stream`.
  void Mix(uint8_t* stream, int bytes);

 private:
  struct Voice {
    PcmClip clip;
    AudioVoiceState state = AudioVoiceState::Stopped;
    int64_t cursor = 0;  // next frame to hand over
    int volume = 0;
    bool loop = false;
    // The frames handed over by the last Mix; false until the voice is mixed after a
    // start, seek or resume, when the cursor alone tells the position.
    bool mixed = false;
    int64_t mixedFrom = 0;
    int64_t mixedCount = 0;
  };

  Voice* Find(AudioVoiceId voice);
  [[nodiscard]] const Voice* Find(AudioVoiceId voice) const;
  [[nodiscard]] int64_t FrameAt(double seconds, const Voice& voice) const;
  [[nodiscard]] int64_t HandedOverFrame(const Voice& voice) const;
  void MixVoice(Voice& voice, uint8_t* stream, int64_t frames) const;
  static void Rewind(Voice& voice);

  const PcmFormat format_;
  const Clock clock_;
  mutable std::mutex mutex_;  // the audio thread mixes while the game thread steers
  std::map<AudioVoiceId, Voice> voices_;
  double mixedAt_ = 0;  // clock time of the last Mix
  int64_t framesPerMix_ = 0;
  AudioVoiceId nextId_ = 1;
};

}  // namespace trilane
