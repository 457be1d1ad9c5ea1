#include "gameplay/MusicGameController.h"

#include <memory>
#include <vector>

#include "core/ConstraintsProperty.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Waits.h"
#include "engine/World.h"
#include "platform/HttpLoader.h"
#include "platform/Platform.h"

namespace trilane {

void MusicGameController::Awake() {
  SingletonMono<MusicGameController>::Awake();
  if (!audioSource) audioSource = GetComponent<AudioSource>();
  if (!audioSource) audioSource = gameObject().AddComponent<AudioSource>();
}

// The previous song is released before the next one is read, so only one is in memory.
void MusicGameController::LoadMusic(const std::string& pathFile, bool isLoop, std::function<void()> onCompleted) {
  _playPending = false;
  if (audioSource->clip()) {
    audioSource->Stop();
    audioSource->SetClip(nullptr);
  }
  if (pathFile.empty()) return;  // a level without song audio plays silently
  LoadClip(
      pathFile,
      [this, isLoop](std::shared_ptr<AudioClip> clip) {
        audioSource->SetClip(std::move(clip));
        audioSource->SetLoop(isLoop);
        CatchUpWithPendingPlay();
      },
      std::move(onCompleted));
}

void MusicGameController::LoadClip(const std::string& pathFile, ClipHandler onLoadingCompleted,
                                   std::function<void()> onCompleted) {
  StartCoroutine(LoadRoutine(pathFile, std::move(onLoadingCompleted), std::move(onCompleted)));
}

// The clip decodes while a fade-out finishes; it is handed over once both are done, so a
// new song never starts under the old one and never arrives still silent.
Routine MusicGameController::LoadRoutine(std::string pathFile, ClipHandler onLoadingCompleted,
                                         std::function<void()> onCompleted) {
  const std::string url = "file://" + pathFile;
  Log::Info("path music file " + url);
  std::unique_ptr<HttpRequest> request = GetPlatform().loader->Get(url);
  co_await Until{[&request] { return request->isDone(); }};
  if (request->hasError()) {
    Log::Error("The music " + url + " could not be read: " + request->error());
    co_return;
  }
  const std::string& bytes = request->bytes();
  std::shared_ptr<AudioClip> clip = AudioClip::Load(std::vector<uint8_t>(bytes.begin(), bytes.end()), pathFile);
  request.reset();
  co_await Until{[this, &clip] { return isStopFinish && clip->loadState() != AudioLoadState::Loading; }};
  if (clip->loadState() == AudioLoadState::Failed) {
    Log::Error("The music " + url + " could not be decoded: " + clip->error());
    co_return;
  }
  onLoadingCompleted(std::move(clip));
  if (onCompleted) onCompleted();
}

void MusicGameController::PlayFromCurrentPosition() {
  if (!audioSource->clip() || !audioSource->clip()->isLoaded()) {
    _playPending = true;
    _pendingFrom = audioSource->time();
    _pendingSince = world().time().time;
    return;
  }
  const float at = audioSource->time();
  audioSource->Stop();
  audioSource->SetTime(at);
  audioSource->Play();
}

void MusicGameController::CatchUpWithPendingPlay() {
  if (!_playPending) return;
  _playPending = false;
  audioSource->SetTime(_pendingFrom + static_cast<float>(world().time().time - _pendingSince));
  PlayFromCurrentPosition();
}

// A fade-out that is cancelled counts as finished, so loads waiting for it go on.
void MusicGameController::CancelFadeOut() {
  world().tweens().Kill(_stopMusicId);
  isStopFinish = true;
}

void MusicGameController::PlayMusic() {
  if (!ConstraintsProperty::IsMusicOn()) return;
  CancelFadeOut();
  audioSource->SetVolume(1);
  PlayFromCurrentPosition();
}

void MusicGameController::PauseMusic() {
  _playPending = false;
  audioSource->Pause();
  audioSource->SetVolume(0);
}

void MusicGameController::StopMusic() {
  _playPending = false;
  audioSource->Stop();
}

void MusicGameController::PlayMusicDelay(float timeUp) {
  if (!ConstraintsProperty::IsMusicOn()) return;
  // The song goes on in the frame it is asked for, so the level clock's step of that frame
  // already runs on it.
  PlayFromCurrentPosition();
  world().tweens().Volume(*audioSource, 1, timeUp);
}

void MusicGameController::StopMusicDelay(float timeDown) {
  if (!ConstraintsProperty::IsMusicOn()) return;
  _playPending = false;
  isStopFinish = false;
  world().tweens().Volume(*audioSource, 0, timeDown).SetId(_stopMusicId).OnComplete([this] {
    audioSource->Stop();
    isStopFinish = true;
  });
}

float MusicGameController::GetTimeMusic() const { return audioSource->time(); }

std::optional<double> MusicGameController::PlayingPosition() const {
  if (!audioSource->isPlaying()) return std::nullopt;
  return audioSource->time();
}

void MusicGameController::SetTimeMusic(float value) { audioSource->SetTime(value); }

}  // namespace trilane
