#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "services/SoundKey.h"

namespace trilane {

class AudioSource;

// Plays the packaged sound effects over a few channels (audio sources on its own object).
// Every sound is loaded anew and played once on the first free channel; when every
// channel is busy the sound is dropped, so a burst of taps never queues or stalls.
// The sound switch is read each time a sound is asked for.
class SoundController : public Component {
 public:
  // The last controller to wake; cleared when it is destroyed.
  inline static SoundController* instance = nullptr;

  std::map<SoundKey, std::string> soundDict;  // file names, filled on waking
  int numberChannel = 3;

  // One of the four button clicks, each as likely; nothing without a controller.
  static void PlaySoundBtnClickRd();
  // Plays `soundKey` on the controller unless the sound switch is off (or there is no
  // controller, as in a scene without sound).
  static void Play(SoundKey soundKey);

  // Loads the file at `_path` and plays it once on a free channel; a missing or broken
  // file plays nothing.
  Routine PlaySound(std::string _path);
  // Stops the sounds still loading and mutes / unmutes every channel.
  void OffSound();
  void OnSound();

  [[nodiscard]] const std::vector<AudioSource*>& channels() const { return _audioSources; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void PlayOnFreeChannel(const std::shared_ptr<class AudioClip>& clip);
  void SetChannelsVolume(float volume);

  std::vector<AudioSource*> _audioSources;
  std::string _nameSound;
  std::string _path;
  int _count = 0;
};

}  // namespace trilane
