/*
 * Wraps a device voice that is created on first need. Settings live in the members and are copied
 * to the voice when it is created and whenever a setter runs, so they can be changed before any
 * voice exists. Play starts from the stored start time, which SetTime fills while the voice is
 * stopped.
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace trilane {

// The voice and device stay at their defaults; sharing the voice id would make both destructors
// destroy it.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      playOnAwake(other.playOnAwake),
      mute(other.mute),
      clip_(other.clip_),
      volume_(other.volume_),
      loop_(other.loop_) {}

AudioSource::~AudioSource() {
  if (HasVoice()) device_->DestroyVoice(voice_);
}

AudioDevice& AudioSource::Device() {
  if (!HasVoice()) {
    device_ = &AudioOutput();
    voice_ = device_->CreateVoice();
    PushVolume();
    device_->SetLoop(voice_, loop_);
  }
  return *device_;
}

void AudioSource::PushVolume() { device_->SetVolume(voice_, mute ? 0 : volume_); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::Play() {
  if (!clip_ || !clip_->isLoaded()) {
    Log::Warning("The audio source on '" + gameObject().name + "' has no loaded clip to play");
    return;
  }
  AudioDevice& device = Device();
  // `mute` is a plain field with no setter, so a change to it is picked up here.
  PushVolume();
  device.Play(voice_, clip_->id(), startTime_);
  // The offset serves one Play; the next starts at 0 unless SetTime is called again.
  startTime_ = 0;
}

void AudioSource::Pause() {
  if (HasVoice()) device_->Pause(voice_);
}

void AudioSource::UnPause() {
  if (HasVoice()) device_->Resume(voice_);
}

void AudioSource::Stop() {
  startTime_ = 0;
  if (HasVoice()) device_->Stop(voice_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip || !clip->isLoaded()) return;
  // Volume 0.5 with scale 0.5 plays at 0.25.
  clip->device().PlayOneShot(clip->id(), mute ? 0 : volume_ * volumeScale);
}

bool AudioSource::isPlaying() const {
  return HasVoice() && device_->VoiceState(voice_) == AudioVoiceState::Playing;
}

float AudioSource::time() const {
  // A paused voice still reports its device position; only a stopped one falls back to the stored
  // start.
  if (HasVoice() && device_->VoiceState(voice_) != AudioVoiceState::Stopped) return device_->Position(voice_);
  return startTime_;
}

void AudioSource::SetTime(float seconds) {
  seconds = std::max(seconds, 0.0f);
  if (HasVoice() && device_->VoiceState(voice_) != AudioVoiceState::Stopped)
    device_->Seek(voice_, seconds);
  else
    startTime_ = seconds;
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (HasVoice()) PushVolume();
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (HasVoice()) device_->SetLoop(voice_, loop_);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip_ && clip_->isLoaded()) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace trilane
