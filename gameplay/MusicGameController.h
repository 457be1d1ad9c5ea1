#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/SingletonMono.h"

namespace trilane {

class AudioClip;
class AudioSource;

// Plays the one piece of music heard at a time (the level's song, the home previews):
// load from a local path, play, pause, stop, fade in and out, position. With the music
// switch off nothing is started or faded; loads still proceed.
class MusicGameController : public SingletonMono<MusicGameController> {
 public:
  AudioSource* audioSource = nullptr;
  bool isStopFinish = true;
  std::string _stopMusicId = "StopMusic";

  using ClipHandler = std::function<void(std::shared_ptr<AudioClip>)>;

  // Releases the current clip at once and replaces it with the file at `pathFile` once
  // that is read and decoded and a running fade-out has finished; does not start playback.
  // An empty path leaves no clip. A file that cannot be read or decoded is logged as an
  // error and hands nothing over.
  void LoadMusic(const std::string& pathFile, bool isLoop, std::function<void()> onCompleted);
  // The same load with the caller's own use of the decoded clip.
  void LoadClip(const std::string& pathFile, ClipHandler onLoadingCompleted, std::function<void()> onCompleted);
  void PlayMusic();
  void PauseMusic();
  void StopMusic();
  void PlayMusicDelay(float timeUp);
  void StopMusicDelay(float timeDown);
  [[nodiscard]] float GetTimeMusic() const;
  // Where the song is while it is heard playing; nothing while it is stopped, paused or
  // still on its way (the level clock then runs on frame time).
  [[nodiscard]] std::optional<double> PlayingPosition() const;
  void SetTimeMusic(float value);

 protected:
  void Awake() override;

 private:
  Routine LoadRoutine(std::string pathFile, ClipHandler onLoadingCompleted, std::function<void()> onCompleted);
  void PlayFromCurrentPosition();
  void CatchUpWithPendingPlay();
  void CancelFadeOut();

  // Play asked for while the song was still being read or decoded: it starts when the clip
  // arrives, as far in as the time since the ask, so the song stays with the level clock.
  bool _playPending = false;
  float _pendingFrom = 0;
  double _pendingSince = 0;
};

}  // namespace trilane
