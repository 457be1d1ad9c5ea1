/*
 * Shows and flips the three preference switches, opens the store page and leads back to the home
 * screen. A tap plays the click, stores the flipped value through Toggle, then calls the matching
 * SetUpState method, which asks ConstraintsProperty again instead of trusting the tap. OnEnable
 * uses the same methods, so the pictures are refreshed whenever the panel is shown.
 */
#include "services/SettingPanel.h"

#include "core/ConstraintsProperty.h"
#include "core/Facilities.h"
#include "core/StringUtility.h"
#include "economy/TopBarController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/MusicGameController.h"
#include "menus/HomePanel.h"
#include "menus/NotifyPanel.h"
#include "platform/ApplicationFacts.h"
#include "platform/PreferenceStore.h"
#include "platform/UrlOpener.h"
#include "services/SoundController.h"

namespace trilane {

namespace {

// A switch holds 0 while on: a toggle stores 1 when it was on.
void Toggle(const char* key, bool wasOn) {
  if (const Status stored = Prefs().SetInt(key, wasOn ? 1 : 0); !stored.ok())
    Log::Error(std::string("Cannot store the switch ") + key + ": " + stored.error());
}

}  // namespace

void SettingPanel::Awake() {
  instance = this;
  // The panel hides itself on waking; instance is already set, so other code can still reach it to
  // show it.
  gameObject().SetActive(false);
}

void SettingPanel::Start() {
  if (txtVersion) txtVersion->text = App().version();
}

void SettingPanel::OnEnable() {
  // Showing the panel does more than redraw here: the music is also played or paused to match its
  // switch.
  SetUpStateMusic();
  SetUpStateSound();
  SetUpStateVibrate();
}

void SettingPanel::OnDestroy() {
  // A newer panel may have taken over instance, and it must not be cleared by the older one.
  if (instance == this) instance = nullptr;
}

void SettingPanel::ShowSwitch(Image* image, bool on) const {
  if (image) image->sprite = on ? sprtOn : sprtOff;
}

void SettingPanel::SetUpStateMusic() {
  const bool on = ConstraintsProperty::IsMusicOn();
  if (MusicGameController* music = MusicGameController::instance()) {
    if (on)
      music->PlayMusic();
    else
      music->PauseMusic();
  }
  ShowSwitch(imgStateMusic, on);
}

void SettingPanel::SetUpStateSound() { ShowSwitch(imgStateSound, ConstraintsProperty::IsSoundOn()); }

void SettingPanel::SetUpStateVibrate() { ShowSwitch(imgStateVibrate, ConstraintsProperty::IsVibrateOn()); }

void SettingPanel::ChangeStateMusic() {
  SoundController::PlaySoundBtnClickRd();
  Toggle(StringUtility::PlayerPerfabsKeyMusic, ConstraintsProperty::IsMusicOn());
  SetUpStateMusic();
}

void SettingPanel::ChangeStateSound() {
  // The click has to come before Toggle, since SoundController::Play reads the switch at the call.
  // Swapped, the click would sound on turning the sound on, not off.
  SoundController::PlaySoundBtnClickRd();
  Toggle(StringUtility::PlayerPerfabsKeySound, ConstraintsProperty::IsSoundOn());
  SetUpStateSound();
}

void SettingPanel::ChangeStateVibrate() {
  SoundController::PlaySoundBtnClickRd();
  Toggle(StringUtility::PlayerPerfabsKeyVibrate, ConstraintsProperty::IsVibrateOn());
  SetUpStateVibrate();
}

void SettingPanel::RateUs() {
  SoundController::PlaySoundBtnClickRd();
  const std::string page = App().storeUrl() + App().identifier();
  // A second tap ends the wait of the first, so one routine at most is left to report a failure.
  StopCoroutine(_threadStorePage);
  _threadStorePage = StartCoroutine(waitStorePage(GetPlatform().urls->OpenUrl(page)));
}

// The handler may take a moment to say whether a browser took the page.
Routine SettingPanel::waitStorePage(std::unique_ptr<UrlOpening> opening) {
  // An empty optional means no answer yet. Asking once before the loop lets an immediate answer
  // through without losing a frame; the routine owns the opening, which therefore lives across the
  // waits.
  std::optional<Status> answer = opening->Answer();
  while (!answer) {
    co_await NextFrame{};
    answer = opening->Answer();
  }
  if (answer->ok()) co_return;
  Log::Error("Cannot open the store page: " + answer->error());
  if (NotifyPanel::instance) NotifyPanel::instance->ShowNotify(kStorePageNotOpened);
}

void SettingPanel::Close() {
  SoundController::PlaySoundBtnClickRd();
  gameObject().SetActive(false);
  if (TopBarController::instance) TopBarController::instance->gameObject().SetActive(true);
  if (HomePanel::instance) HomePanel::instance->gameObject().SetActive(true);
}

}  // namespace trilane
