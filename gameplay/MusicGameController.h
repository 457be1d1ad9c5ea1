#pragma once
#include <functional>
#include <string>

#include "engine/SingletonMono.h"

namespace trilane {

class AudioSource;

// Plays the one piece of music heard at a time (the level's song, the home previews):
// load from a local path, play, pause, stop, fade in and out, position. With the music
// switch off nothing is started or faded; loads still proceed.
class MusicGameController : public SingletonMono<MusicGameController> {
 public:
  AudioSource* audioSource = nullptr;
  bool isStopFinish = true;
  std::string _stopMusicId = "StopMusic";

  // Replaces the clip with the file at `pathFile` once it is read (and once a running
  // fade-out has finished); does not start playback.
  void LoadMusic(const std::string& pathFile, bool isLoop, std::function<void()> onCompleted);
  void PlayMusic();
  void PauseMusic();
  void StopMusic();
  void PlayMusicDelay(float timeUp);
  void StopMusicDelay(float timeDown);
  void SetTimeMusic(float value);

 protected:
  void Awake() override;

 private:
  Routine LoadRoutine(std::string pathFile, bool isLoop, std::function<void()> onCompleted);
  void PlayFromCurrentPosition();
  void CancelFadeOut();
};

}  // namespace trilane
