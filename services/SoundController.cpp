/*
 * Turns a sound key into a file path, loads the file and plays it on a channel that is free. Play
 * starts a PlaySound routine for each request, and the channel is chosen only after the load, so
 * sounds start in the order their loads finish. Awake must have run first, as it sets instance and
 * fills the names and channels the rest relies on.
 */
#include "services/SoundController.h"

#include <memory>

#include "core/ConstraintsProperty.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Waits.h"
#include "engine/World.h"
#include "services/ClipLoad.h"

namespace trilane {

namespace {
constexpr SoundKey kClicks[] = {SoundKey::BTN_CLICK, SoundKey::BTN_CLICK1, SoundKey::BTN_CLICK2, SoundKey::BTN_CLICK3};
}  // namespace

void SoundController::Awake() {
  instance = this;
  soundDict = {
      {SoundKey::BUY, "buy"},
      {SoundKey::DEFEAT, "defeat"},
      {SoundKey::GETCOINS, "getcoins"},
      {SoundKey::STARCOLLECT, "star_collect"},
      {SoundKey::UNLOCKCHARACTER, "unlock_character"},
      {SoundKey::VICTORY, "victory"},
      {SoundKey::BTN_CLICK, "btnclick"},
      {SoundKey::BTN_CLICK1, "btnclick1"},
      {SoundKey::BTN_CLICK2, "btnclick2"},
      {SoundKey::BTN_CLICK3, "btnclick3"},
  };
  _audioSources.clear();
  for (int i = 0; i < numberChannel; ++i) {
    auto* channel = gameObject().AddComponent<AudioSource>();
    channel->playOnAwake = false;
    channel->SetLoop(false);
    _audioSources.push_back(channel);
  }
}

void SoundController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void SoundController::PlaySoundBtnClickRd() {
  if (!instance) return;
  // The range must match the four entries of kClicks, so adding a click means changing both.
  Play(kClicks[instance->world().random().Range(0, 4)]);
}

void SoundController::Play(SoundKey soundKey) {
  if (!instance || !ConstraintsProperty::IsSoundOn()) return;
  instance->_nameSound = instance->soundDict[soundKey];
  instance->_path = ConstraintsProperty::GetStreamingPath() + instance->_nameSound + ".mp3";
  instance->StartCoroutine(instance->PlaySound(instance->_path));
}

// The path is taken by value: the member of the same name is overwritten by the next Play while
// this routine still waits.
Routine SoundController::PlaySound(std::string _path) {
  ClipLoad load(_path);
  co_await Until{[&load] { return load.Done(); }};
  if (const std::shared_ptr<AudioClip> clip = load.clip()) PlayOnFreeChannel(clip);
}

void SoundController::PlayOnFreeChannel(const std::shared_ptr<AudioClip>& clip) {
  for (_count = 0; _count < static_cast<int>(_audioSources.size()); ++_count) {
    AudioSource* channel = _audioSources[_count];
    if (channel->isPlaying()) continue;
    channel->SetClip(clip);
    channel->Play();
    return;
  }
}

void SoundController::SetChannelsVolume(float volume) {
  for (AudioSource* channel : _audioSources) channel->SetVolume(volume);
}

void SoundController::OffSound() {
  // Stopping the routines keeps pending loads from starting a sound later. Sounds already playing
  // are only muted, so they hold their channels until they end.
  StopAllCoroutines();
  SetChannelsVolume(0);
}

void SoundController::OnSound() { SetChannelsVolume(1); }

}  // namespace trilane
