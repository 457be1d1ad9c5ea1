#pragma once
#include <memory>

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace trilane {

// Plays one clip at a time on a voice of the audio device, plus one-shots over it.
// Like a speaker on the object: hiding the object or disabling the source stops it;
// with playOnAwake it starts when enabled.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);  // a copy gets a voice of its own
  ~AudioSource() override;

  bool playOnAwake = false;
  bool mute = false;

  [[nodiscard]] const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClip> clip);  // stops what is playing

  // Plays the clip from time() (0 unless set while stopped); warns if it is not loaded.
  void Play();
  void Pause();
  void UnPause();
  void Stop();
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);

  [[nodiscard]] bool isPlaying() const;
  [[nodiscard]] float time() const;  // seconds into the clip
  void SetTime(float seconds);
  [[nodiscard]] float volume() const { return volume_; }
  void SetVolume(float volume);
  [[nodiscard]] bool loop() const { return loop_; }
  void SetLoop(bool loop);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  [[nodiscard]] bool HasVoice() const { return voice_ != 0; }
  AudioDevice& Device();
  void PushVolume();

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  bool loop_ = false;
  float startTime_ = 0;  // where the next Play starts
  AudioDevice* device_ = nullptr;
  AudioVoiceId voice_ = 0;
};

}  // namespace trilane
