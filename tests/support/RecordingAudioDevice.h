/*
 * Forwards playback to an inner NullAudioDevice while keeping its own notes beside it: Play and
 * ReleaseClip calls are logged in order, and sets of clip ids override the load state and error
 * text the inner device would give. To watch a clip load, a test sets holdLoads before LoadClip,
 * then calls FinishLoads to let it leave Loading.
 */
#pragma once
#include <set>
#include <string>
#include <vector>

#include "backends/null/NullAudioDevice.h"

namespace trilane {

// The silent device with a record of what was asked of it. Clips can be held Loading
// (as the sound card's decoder keeps them for a while), bytes starting "BROKEN" fail to
// decode, and it can have an output buffer as a sound card has.
class RecordingAudioDevice final : public AudioDevice {
 public:
  struct PlayCall {
    AudioClipId clip;
    float fromSeconds;
  };

  // Read only in LoadClip, so changing it later neither holds nor frees clips already loaded.
  bool holdLoads = false;
  float outputLatency = 0;  // seconds
  std::vector<PlayCall> plays;
  std::vector<AudioClipId> released;

  // Frees every held clip at once but leaves holdLoads as it is, so later loads are still held
  // while that is true.
  void FinishLoads() { loading_.clear(); }
  // Ids loaded and not yet released, held and broken ones included.
  [[nodiscard]] int clipsInMemory() const { return static_cast<int>(clips_.size()); }
  [[nodiscard]] float Volume(AudioVoiceId voice) const { return inner_.Volume(voice); }

  AudioClipId LoadClip(std::vector<uint8_t> bytes, const std::string& name) override {
    // Has to look at the bytes before the next statement moves them away.
    const bool broken = std::string(bytes.begin(), bytes.end()).starts_with("BROKEN");
    const AudioClipId id = inner_.LoadClip(std::move(bytes), name);
    clips_.insert(id);
    if (broken) broken_.insert(id);
    if (holdLoads) loading_.insert(id);
    return id;
  }
  [[nodiscard]] AudioLoadState ClipState(AudioClipId clip) const override {
    // Loading wins over broken: a held "BROKEN" clip reports Loading until FinishLoads, then
    // Failed.
    if (loading_.contains(clip)) return AudioLoadState::Loading;
    return broken_.contains(clip) ? AudioLoadState::Failed : inner_.ClipState(clip);
  }
  [[nodiscard]] std::string ClipError(AudioClipId clip) const override {
    return broken_.contains(clip) ? "not an MP3 stream" : inner_.ClipError(clip);
  }
  [[nodiscard]] float ClipLength(AudioClipId clip) const override { return inner_.ClipLength(clip); }
  void ReleaseClip(AudioClipId clip) override {
    // Logged on every call, so releasing the same id twice shows up as two entries.
    released.push_back(clip);
    clips_.erase(clip);
    inner_.ReleaseClip(clip);
  }

  AudioVoiceId CreateVoice() override { return inner_.CreateVoice(); }
  void DestroyVoice(AudioVoiceId voice) override { inner_.DestroyVoice(voice); }
  void Play(AudioVoiceId voice, AudioClipId clip, float fromSeconds) override {
    plays.push_back({clip, fromSeconds});
    inner_.Play(voice, clip, fromSeconds);
  }
  void Pause(AudioVoiceId voice) override { inner_.Pause(voice); }
  void Resume(AudioVoiceId voice) override { inner_.Resume(voice); }
  void Stop(AudioVoiceId voice) override { inner_.Stop(voice); }
  void Seek(AudioVoiceId voice, float seconds) override { inner_.Seek(voice, seconds); }
  void SetVolume(AudioVoiceId voice, float volume) override { inner_.SetVolume(voice, volume); }
  void SetLoop(AudioVoiceId voice, bool loop) override { inner_.SetLoop(voice, loop); }
  [[nodiscard]] AudioVoiceState VoiceState(AudioVoiceId voice) const override { return inner_.VoiceState(voice); }
  [[nodiscard]] float Position(AudioVoiceId voice) const override { return inner_.Position(voice); }
  // Answers from the test's field, not the inner device.
  [[nodiscard]] float OutputLatency() const override { return outputLatency; }
  void PlayOneShot(AudioClipId clip, float volume) override { inner_.PlayOneShot(clip, volume); }
  void Advance(float seconds) override { inner_.Advance(seconds); }

 private:
  NullAudioDevice inner_;
  std::set<AudioClipId> clips_, loading_, broken_;
};

}  // namespace trilane
