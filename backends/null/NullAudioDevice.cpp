/*
 * Simulates playback with bookkeeping alone: clips and voices live in maps by id, and Advance
 * moves the playing voices along and ends or wraps them by their clip's length. Calls with an
 * unknown id do nothing or return a neutral value, so callers need not check ids first.
 */
#include "backends/null/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace trilane {

// Returns a fresh id even when loading fails; the failure is read through ClipState and ClipError.
// Empty data fails before the probe is asked.
AudioClipId NullAudioDevice::LoadClip(std::vector<uint8_t> bytes, const std::string& name) {
  Clip clip;
  if (bytes.empty()) {
    clip.state = AudioLoadState::Failed;
    clip.error = "no audio data in " + name;
  } else if (probe_) {
    Result<float> length = probe_(bytes);
    if (length.ok()) {
      clip.length = length.value();
    } else {
      clip.state = AudioLoadState::Failed;
      clip.error = length.error();
    }
  }
  // Clips and voices draw on one counter that starts at 1, so a new voice's clip, 0, matches no
  // loaded clip.
  const AudioClipId id = nextId_++;
  clips_[id] = clip;
  return id;
}

AudioLoadState NullAudioDevice::ClipState(AudioClipId clip) const {
  const auto it = clips_.find(clip);
  return it == clips_.end() ? AudioLoadState::Failed : it->second.state;
}

std::string NullAudioDevice::ClipError(AudioClipId clip) const {
  const auto it = clips_.find(clip);
  return it == clips_.end() ? "no such clip" : it->second.error;
}

float NullAudioDevice::ClipLength(AudioClipId clip) const {
  const auto it = clips_.find(clip);
  return it == clips_.end() ? 0 : it->second.length;
}

AudioVoiceId NullAudioDevice::CreateVoice() {
  const AudioVoiceId id = nextId_++;
  voices_[id] = Voice();
  return id;
}

NullAudioDevice::Voice* NullAudioDevice::Find(AudioVoiceId voice) {
  const auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

const NullAudioDevice::Voice* NullAudioDevice::Find(AudioVoiceId voice) const {
  const auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

void NullAudioDevice::Play(AudioVoiceId voice, AudioClipId clip, float fromSeconds) {
  Voice* v = Find(voice);
  // A clip that is not loaded leaves the voice as it was, still playing its earlier clip if it had
  // one.
  if (!v || ClipState(clip) != AudioLoadState::Loaded) return;
  v->clip = clip;
  v->state = AudioVoiceState::Playing;
  v->position = std::max(fromSeconds, 0.0f);
}

void NullAudioDevice::Pause(AudioVoiceId voice) {
  if (Voice* v = Find(voice); v && v->state == AudioVoiceState::Playing) v->state = AudioVoiceState::Paused;
}

void NullAudioDevice::Resume(AudioVoiceId voice) {
  // Only a paused voice resumes; a stopped one needs Play.
  if (Voice* v = Find(voice); v && v->state == AudioVoiceState::Paused) v->state = AudioVoiceState::Playing;
}

void NullAudioDevice::Stop(AudioVoiceId voice) {
  if (Voice* v = Find(voice)) {
    v->state = AudioVoiceState::Stopped;
    v->position = 0;
  }
}

void NullAudioDevice::Seek(AudioVoiceId voice, float seconds) {
  if (Voice* v = Find(voice)) v->position = std::max(seconds, 0.0f);
}

void NullAudioDevice::SetVolume(AudioVoiceId voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = volume;
}

void NullAudioDevice::SetLoop(AudioVoiceId voice, bool loop) {
  if (Voice* v = Find(voice)) v->loop = loop;
}

AudioVoiceState NullAudioDevice::VoiceState(AudioVoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->state : AudioVoiceState::Stopped;
}

float NullAudioDevice::Position(AudioVoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->position : 0;
}

float NullAudioDevice::Volume(AudioVoiceId voice) const {
  const Voice* v = Find(voice);
  return v ? v->volume : 0;
}

void NullAudioDevice::PlayOneShot(AudioClipId clip, float volume) {
  // Nothing is played: the request is only recorded for oneShots().
  if (ClipState(clip) == AudioLoadState::Loaded) oneShots_.push_back({clip, volume});
}

void NullAudioDevice::Advance(float seconds) {
  for (auto& [id, v] : voices_) {
    if (v.state != AudioVoiceState::Playing) continue;
    v.position += seconds;
    const float length = ClipLength(v.clip);
    // Length 0 means unknown, and also a clip released while playing; such a voice runs on without
    // an end.
    if (length <= 0 || v.position < length) continue;
    if (v.loop) {
      // Keeps the overshoot, even across several loops: with length 3, position 3.4 becomes 0.4
      // and 7 becomes 1.
      v.position = std::fmod(v.position, length);
    } else {
      v.state = AudioVoiceState::Stopped;
      v.position = 0;
    }
  }
}

}  // namespace trilane
