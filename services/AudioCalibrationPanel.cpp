/*
 * Measures the player's lateness anew at each opening and stores it only through Keep. Activating
 * the object runs OnEnable, which clears the taps, starts from the stored offset, pauses the music
 * and starts the clicks; deactivating it runs OnDisable, so both ways of closing stop the clicks
 * and bring the music back. Taps and nudges meet in _offsetMs, the one value shown and kept.
 */
#include "services/AudioCalibrationPanel.h"

#include <string>

#include "core/ConstraintsProperty.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Waits.h"
#include "engine/ui/Text.h"
#include "gameplay/MusicGameController.h"
#include "platform/AudioDevice.h"
#include "platform/Platform.h"
#include "services/ClickTrack.h"
#include "services/SoundController.h"

namespace trilane {

void AudioCalibrationPanel::Awake() {
  instance = this;
  gameObject().SetActive(false);
}

void AudioCalibrationPanel::OnDestroy() {
  // Another panel may have registered since; its pointer must stay.
  if (instance == this) instance = nullptr;
}

void AudioCalibrationPanel::Show() {
  SoundController::PlaySoundBtnClickRd();
  gameObject().SetActive(true);
}

void AudioCalibrationPanel::OnEnable() {
  _calibration.Reset();
  _nudgedMs = 0;
  _offsetMs = ConstraintsProperty::GetAudioOffsetMs();
  ShowTexts();
  const AudioDevice* device = GetPlatform().audio;
  if (objNoSound) objNoSound->SetActive(!device || !device->IsAudible());
  MusicGameController* music = MusicGameController::instance();
  _musicWasPlaying = music->audioSource && music->audioSource->isPlaying();
  // Only music that was playing is paused, so closing the panel does not start music that was
  // silent before.
  if (_musicWasPlaying) music->PauseMusic();
  StartCoroutine(PlayClicksWhenLoaded());
}

void AudioCalibrationPanel::OnDisable() {
  if (clickTrack) clickTrack->Stop();
  if (_musicWasPlaying) MusicGameController::instance()->PlayMusic();
  _musicWasPlaying = false;
}

// The click is made once and decoded by the device like any clip; the track starts on a
// click as soon as it is ready.
Routine AudioCalibrationPanel::PlayClicksWhenLoaded() {
  if (!clickTrack) co_return;
  if (!_beat) _beat = AudioClip::Load(ClickTrackBeatWav(beatSeconds), "click track");
  co_await Until{[this] { return _beat->loadState() != AudioLoadState::Loading; }};
  if (!_beat->isLoaded()) co_return;
  clickTrack->SetClip(_beat);
  clickTrack->SetLoop(true);
  clickTrack->SetVolume(1);
  clickTrack->Play();
}

void AudioCalibrationPanel::Tap() {
  // Without a running track there is no click to measure against, so the tap is not counted.
  if (!clickTrack || !clickTrack->isPlaying()) return;
  // The track's position runs ahead of what is heard by the device's buffer: the taps
  // measure both, and only what lies beyond the buffer is the player's own.
  const double buffer = GetPlatform().audio->OutputLatency();
  // With the track at 0.08 s and a buffer of 0.03 s, the tap counts as 0.05 s after the click.
  _calibration.AddTap(clickTrack->time() - buffer, beatSeconds);
  // Each measurement replaces the last, so the nudges are added again: 40 ms measured and one
  // nudge of 5 show 45, and a next median of 42 shows 47.
  if (const auto measured = _calibration.OffsetMs()) _offsetMs = *measured + _nudgedMs;
  ShowTexts();
}

void AudioCalibrationPanel::Nudge(int milliseconds) {
  SoundController::PlaySoundBtnClickRd();
  _nudgedMs += milliseconds;
  _offsetMs += milliseconds;
  ShowTexts();
}

void AudioCalibrationPanel::Keep() {
  SoundController::PlaySoundBtnClickRd();
  ConstraintsProperty::SetAudioOffsetMs(_offsetMs);
  gameObject().SetActive(false);
}

void AudioCalibrationPanel::Close() {
  SoundController::PlaySoundBtnClickRd();
  gameObject().SetActive(false);
}

void AudioCalibrationPanel::ShowTexts() {
  const int taps = _calibration.taps();
  if (textTaps)
    textTaps->text = taps < AudioCalibration::kTapsNeeded
                         ? "Taps: " + std::to_string(taps) + " of " + std::to_string(AudioCalibration::kTapsNeeded)
                         : "Taps: " + std::to_string(taps);
  if (textOffset) textOffset->text = "Offset: " + std::to_string(_offsetMs) + " ms";
}

}  // namespace trilane
