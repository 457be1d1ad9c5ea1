/*
 * Mixes the playing voices into the card's buffer and tells how far each has got. The game thread
 * changes voices through the public methods while the audio thread runs Mix, and one mutex guards
 * all they share. Mix notes the time and each voice's run of frames; HandedOverFrame later works
 * out a position from these and the clock. A change of place clears `mixed`, so that the cursor
 * alone counts until the next Mix.
 */
#include "backends/sdl/VoiceMixer.h"

#include <SDL2/SDL_audio.h>

#include <algorithm>
#include <cmath>

namespace trilane {

// Out-of-range volumes are clamped first; 0.5 becomes 64 on SDL's scale of 128.
int VoiceMixer::MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * SDL_MIX_MAXVOLUME));
}

AudioVoiceId VoiceMixer::Create() {
  std::lock_guard lock(mutex_);
  const AudioVoiceId id = nextId_++;
  voices_[id].volume = MixVolume(1);
  return id;
}

void VoiceMixer::Destroy(AudioVoiceId voice) {
  std::lock_guard lock(mutex_);
  voices_.erase(voice);
}

// The caller must hold the mutex, which is not recursive: a public method that called another one
// here would deadlock.
VoiceMixer::Voice* VoiceMixer::Find(AudioVoiceId voice) {
  const auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

const VoiceMixer::Voice* VoiceMixer::Find(AudioVoiceId voice) const {
  const auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

// A looping voice wraps into the clip; any other stops at its end (and ends on the next mix).
int64_t VoiceMixer::FrameAt(double seconds, const Voice& voice) const {
  // At 48000 frames a second, 1.5 s is frame 72000. In a clip of 48000 frames that gives 24000
  // when looping and 48000, the end, when not.
  const auto frame = static_cast<int64_t>(std::max(seconds, 0.0) * format_.rate);
  if (voice.clip.frames <= 0) return 0;
  return voice.loop ? frame % voice.clip.frames : std::min(frame, voice.clip.frames);
}

void VoiceMixer::Rewind(Voice& voice) {
  voice.state = AudioVoiceState::Stopped;
  voice.cursor = 0;
  voice.mixed = false;
}

void VoiceMixer::Play(AudioVoiceId voice, const PcmClip& clip, double fromSeconds) {
  std::lock_guard lock(mutex_);
  Voice* v = Find(voice);
  if (!v || clip.frames <= 0) return;
  v->clip = clip;
  v->state = AudioVoiceState::Playing;
  // FrameAt reads the clip's length, so the new clip has to be in place by now.
  v->cursor = FrameAt(fromSeconds, *v);
  v->mixed = false;
}

// The frames already handed over but not yet due by the clock are handed over again on
// resume, so the position goes on from where it stood.
void VoiceMixer::Pause(AudioVoiceId voice) {
  std::lock_guard lock(mutex_);
  Voice* v = Find(voice);
  if (!v || v->state != AudioVoiceState::Playing) return;
  // Must come before the state changes: for a voice that is not playing, HandedOverFrame just
  // returns the cursor.
  v->cursor = HandedOverFrame(*v);
  v->state = AudioVoiceState::Paused;
  v->mixed = false;
}

void VoiceMixer::Resume(AudioVoiceId voice) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(voice); v && v->state == AudioVoiceState::Paused) v->state = AudioVoiceState::Playing;
}

void VoiceMixer::Stop(AudioVoiceId voice) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(voice)) Rewind(*v);
}

void VoiceMixer::Seek(AudioVoiceId voice, double seconds) {
  std::lock_guard lock(mutex_);
  Voice* v = Find(voice);
  if (!v) return;
  v->cursor = FrameAt(seconds, *v);
  v->mixed = false;
}

void VoiceMixer::SetVolume(AudioVoiceId voice, float volume) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(voice)) v->volume = MixVolume(volume);
}

void VoiceMixer::SetLoop(AudioVoiceId voice, bool loop) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(voice)) v->loop = loop;
}

// Since Mix holds the same lock throughout, no mix reads the clip's samples once this has
// returned.
void VoiceMixer::DropClip(AudioClipId clip) {
  std::lock_guard lock(mutex_);
  for (auto& [id, v] : voices_) {
    if (v.clip.id != clip) continue;
    Rewind(v);
    v.clip = PcmClip();
  }
}

AudioVoiceState VoiceMixer::State(AudioVoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(voice);
  return v ? v->state : AudioVoiceState::Stopped;
}

double VoiceMixer::Position(AudioVoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(voice);
  return v ? static_cast<double>(HandedOverFrame(*v)) / format_.rate : 0;
}

int64_t VoiceMixer::FramesPerMix() const {
  std::lock_guard lock(mutex_);
  return framesPerMix_;
}

int64_t VoiceMixer::HandedOverFrame(const Voice& voice) const {
  if (voice.state != AudioVoiceState::Playing || !voice.mixed) return voice.cursor;
  // With 1024 frames mixed from frame 1000 at 48000 a second, 5 ms later gives 1240; from about 21
  // ms on it stays at 2024 until the next Mix.
  const auto due = static_cast<int64_t>((clock_() - mixedAt_) * format_.rate);
  const int64_t frame = voice.mixedFrom + std::clamp<int64_t>(due, 0, voice.mixedCount);
  return voice.loop ? frame % voice.clip.frames : std::min(frame, voice.clip.frames);
}

// Adds to what the stream already holds and does not clear it, so the caller must have filled it
// with silence or other sound.
void VoiceMixer::Mix(uint8_t* stream, int bytes) {
  const int64_t frames = bytes / format_.FrameBytes();
  std::lock_guard lock(mutex_);
  mixedAt_ = clock_();
  framesPerMix_ = frames;
  for (auto& [id, v] : voices_)
    if (v.state == AudioVoiceState::Playing) MixVoice(v, stream, frames);
}

void VoiceMixer::MixVoice(Voice& voice, uint8_t* stream, int64_t frames) const {
  if (voice.cursor >= voice.clip.frames) {
    if (!voice.loop) return Rewind(voice);  // its last frames went out with the previous mix
    // Reached when looping is switched on after the voice has come to its end.
    voice.cursor = 0;
  }
  const int frameBytes = format_.FrameBytes();
  voice.mixedFrom = voice.cursor;
  voice.mixed = true;
  int64_t done = 0;
  // A looping clip shorter than the buffer goes round within one mix: 300 frames into 1024 are
  // copied as 300, 300, 300 and 124, leaving the cursor at 124.
  while (done < frames && voice.cursor < voice.clip.frames) {
    const int64_t count = std::min(frames - done, voice.clip.frames - voice.cursor);
    SDL_MixAudioFormat(stream + done * frameBytes, voice.clip.samples + voice.cursor * frameBytes,
                       format_.sampleFormat, static_cast<uint32_t>(count * frameBytes), voice.volume);
    done += count;
    voice.cursor += count;
    if (voice.loop && voice.cursor == voice.clip.frames) voice.cursor = 0;
  }
  voice.mixedCount = done;
}

}  // namespace trilane
