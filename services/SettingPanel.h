#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"

namespace trilane {

class Image;
class Text;
class UrlOpening;

// The settings screen: the music, sound and vibration switches, the rate-the-app button
// and the app's version. Each switch is a preference ("Music", "Sound", "Vibrate") that
// holds 0 while on; the game reads them where it plays music, sounds or haptics.
class SettingPanel : public Component {
 public:
  inline static SettingPanel* instance = nullptr;

  std::string sprtOn;   // the picture of a switch that is on
  std::string sprtOff;  // and of one that is off
  Image* imgStateMusic = nullptr;
  Image* imgStateSound = nullptr;
  Image* imgStateVibrate = nullptr;
  Text* txtVersion = nullptr;

  // Music on: the music player plays (switch on); off: it pauses at once.
  void SetUpStateMusic();
  void SetUpStateSound();
  void SetUpStateVibrate();
  void ChangeStateMusic();
  // The click of this tap is heard only when it turns the sound off.
  void ChangeStateSound();
  void ChangeStateVibrate();
  // Opens the app's page in the store; where nothing could open it, a notice says so.
  void RateUs();
  // Back to the home screen and its top bar.
  void Close();

  static constexpr char kStorePageNotOpened[] = "No browser could open the store page.";

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ShowSwitch(Image* image, bool on) const;
  Routine waitStorePage(std::unique_ptr<UrlOpening> opening);

  Coroutine _threadStorePage;
};

}  // namespace trilane
