#pragma once
#include <memory>

#include "engine/Component.h"
#include "services/AudioCalibration.h"

namespace trilane {

class AudioClip;
class AudioSource;
class Text;

// The audio calibration, reached from the settings: a steady click track plays and the
// player taps along with it. After eight agreeing taps the panel shows how late the player
// hears the sound; the player can nudge that in 5 ms steps and keep it (the preference
// "AudioOffsetMs", which the levels apply to when monsters meet the strike line). The
// sound device's own buffer is measured along with the taps and left out of what is kept,
// since the levels add it themselves. The music pauses while the panel is open.
class AudioCalibrationPanel : public Component {
 public:
  inline static AudioCalibrationPanel* instance = nullptr;
  static constexpr int kNudgeMs = 5;

  float beatSeconds = 0.5f;  // the click track's beat (scene data)
  AudioSource* clickTrack = nullptr;
  Text* textTaps = nullptr;
  Text* textOffset = nullptr;
  // Says that no sound device is playing, so there are no clicks to hear (scene data):
  // shown while the game's sound output reaches no speaker.
  GameObject* objNoSound = nullptr;

  void Show();  // the settings' "Audio timing" button
  void Tap();  // the tap pad: one tap along with the clicks
  void NudgeLater() { Nudge(kNudgeMs); }
  void NudgeEarlier() { Nudge(-kNudgeMs); }
  void Keep();   // stores the shown offset and closes
  void Close();  // closes without storing

  // The offset the panel shows (and Keep stores), in milliseconds.
  [[nodiscard]] int shownOffsetMs() const { return _offsetMs; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Routine PlayClicksWhenLoaded();
  void Nudge(int milliseconds);
  void ShowTexts();

  AudioCalibration _calibration;
  std::shared_ptr<AudioClip> _beat;
  int _offsetMs = 0;
  int _nudgedMs = 0;  // nudges on top of the measured offset
  bool _musicWasPlaying = false;
};

}  // namespace trilane
