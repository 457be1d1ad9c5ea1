/*
 * Drives the settings screen in a small scene and follows each action to its effects: the stored
 * preference, the switch's picture, the click sound, the song and the store page. In the
 * preferences 0 means on and 1 means off. SetUp builds the scene and runs one frame, after which
 * the panel is hidden; a test then calls Open before it taps, because the panel takes taps only
 * after its opening time. Clicks are counted from the URLs asked of the loader, not from what is
 * playing.
 */
#include "services/SettingPanel.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/fakes/FakeUrlOpener.h"
#include "core/StringUtility.h"
#include "economy/TopBarController.h"
#include "engine/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/MusicGameController.h"
#include "menus/NotifyPanel.h"
#include "platform/PreferenceStore.h"
#include "scenes/DialogPanels.h"
#include "scenes/ServiceObjects.h"
#include "scenes/SettingPanelScene.h"
#include "services/SoundController.h"
#include "tests/services/ServicesFixture.h"

namespace trilane {
namespace {

// A home scene reduced to the settings, the top bar, the sounds and a song playing on the
// music player.
class Settings : public ServicesFixture {
 protected:
  FakeUrlOpener urls;
  SettingPanel* panel = nullptr;
  MusicGameController* music = nullptr;
  GameObject* topBar = nullptr;

  void SetUp() override {
    PackageAllSounds(0.05f);
    app.SetStoreUrl("https://store.example.test/app?id=");
    // Starts from the current platform, which already holds the fixture's audio device, and
    // replaces just the URL opener.
    Platform p = GetPlatform();
    p.urls = &urls;
    withUrls_ = std::make_unique<ScopedPlatform>(p);
    world.Build([this] {
      world.CreateObject("EventSystem")->AddComponent<EventSystem>();
      BuildSoundController(world);
      music = world.CreateObject("Music")->AddComponent<MusicGameController>();
      GameObject* canvas = world.CreateObject("UI");
      canvas->AddComponent<Canvas>();
      topBar = world.CreateObject("TopBar", canvas);
      topBar->AddComponent<TopBarController>();
      panel = BuildSettingPanel(world, canvas)->GetComponent<SettingPanel>();
    });
    Frames(1);
    // The bytes spell "sound 99", which the fixture's decoder reads as 99 seconds, so a silent
    // player points to a pause and not to the song's end.
    auto clip = AudioClip::Load(std::vector<uint8_t>{'s', 'o', 'u', 'n', 'd', ' ', '9', '9'}, "song.mp3");
    music->audioSource->SetClip(clip);
    music->audioSource->Play();
  }
  // Hides the top bar first, so that a test can see Close bring it back, then waits until the
  // panel accepts taps.
  void Open() {
    topBar->SetActive(false);
    panel->gameObject().SetActive(true);
    WaitForOpening();
  }
  // The four click files share the prefix "/btnclick", so the random choice among them does not
  // matter. The count runs from the start of the test; compare two readings to count the clicks of
  // one tap.
  [[nodiscard]] int Clicks() const {
    int clicks = 0;
    for (const std::string& url : loader.requestedUrls()) clicks += url.find("/btnclick") != std::string::npos;
    return clicks;
  }
  [[nodiscard]] int Stored(const char* key) const { return prefs.GetInt(key); }

 private:
  // Created in SetUp and destroyed before the base class's members, so this override ends before
  // the audio override beneath it. It is declared after urls, which therefore outlives it.
  std::unique_ptr<ScopedPlatform> withUrls_;
};

TEST_F(Settings, TheScreenHidesOnceAwakeAndOpensOnTheStoredSwitchesAndTheVersion) {
  EXPECT_EQ(SettingPanel::instance, panel);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  (void)prefs.SetInt(StringUtility::PlayerPerfabsKeyMusic, 1);
  (void)prefs.SetInt(StringUtility::PlayerPerfabsKeyVibrate, 1);
  // The preferences are set before opening because the screen shows the values stored at that
  // time. Sound has no stored value here and shows as on.
  Open();
  EXPECT_EQ(panel->imgStateMusic->sprite, "switch-off");
  EXPECT_EQ(panel->imgStateSound->sprite, "switch-on");
  EXPECT_EQ(panel->imgStateVibrate->sprite, "switch-off");
  EXPECT_EQ(panel->txtVersion->text, app.version());
  EXPECT_FALSE(music->audioSource->isPlaying()) << "music off: the player pauses as the screen opens";
}

// Each switch, tapped twice: what is stored, what the switch shows, and whether the tap's
// click is heard (the sound switch's click only on the tap that turns sound off).
TEST_F(Settings, EachSwitchTogglesItsStoredValueAndItsPicture) {
  struct Case {
    const char* button;
    const char* key;
    // A pointer to member, so one loop can reach a different image of the panel for each case.
    Image* SettingPanel::*image;
    // The click is asked for before the switch flips. Turning sound off therefore still requests
    // one, while turning it on requests none, since sound is still off at that point.
    int clicksTurningOff;
    int clicksTurningOn;
  };
  const Case cases[] = {
      {"ChangeStateMusic", StringUtility::PlayerPerfabsKeyMusic, &SettingPanel::imgStateMusic, 1, 1},
      {"ChangeStateSound", StringUtility::PlayerPerfabsKeySound, &SettingPanel::imgStateSound, 1, 0},
      {"ChangeStateVibrate", StringUtility::PlayerPerfabsKeyVibrate, &SettingPanel::imgStateVibrate, 1, 1},
  };
  Open();
  for (const Case& c : cases) {
    // Read again before each tap, because Clicks() is a running total.
    int clicks = Clicks();
    Tap(c.button);
    // Tap schedules the press one frame ahead, so frames must pass before its effects can be
    // checked.
    Frames(3);
    EXPECT_EQ(Stored(c.key), 1) << c.button;
    EXPECT_EQ((panel->*c.image)->sprite, "switch-off") << c.button;
    EXPECT_EQ(Clicks() - clicks, c.clicksTurningOff) << c.button;
    clicks = Clicks();
    Tap(c.button);
    Frames(3);
    EXPECT_EQ(Stored(c.key), 0) << c.button;
    EXPECT_EQ((panel->*c.image)->sprite, "switch-on") << c.button;
    EXPECT_EQ(Clicks() - clicks, c.clicksTurningOn) << c.button;
  }
}

// What each switch silences while it is off.
TEST_F(Settings, AnOffSwitchSilencesWhatItStandsFor) {
  Open();
  ASSERT_TRUE(music->audioSource->isPlaying());
  panel->ChangeStateMusic();
  EXPECT_FALSE(music->audioSource->isPlaying()) << "paused in the tap's frame";
  music->PlayMusic();
  EXPECT_FALSE(music->audioSource->isPlaying()) << "the player stays quiet while music is off";
  panel->ChangeStateMusic();
  EXPECT_TRUE(music->audioSource->isPlaying());

  panel->ChangeStateSound();
  // Counted after the switch is off, so a click requested by the switch itself would not enter the
  // comparison.
  const size_t asked = loader.requestedUrls().size();
  SoundController::Play(SoundKey::VICTORY);
  SoundController::PlaySoundBtnClickRd();
  Frames(2);
  EXPECT_EQ(loader.requestedUrls().size(), asked) << "no sound is even loaded";
  panel->ChangeStateSound();
  SoundController::Play(SoundKey::VICTORY);
  Frames(2);
  EXPECT_EQ(loader.requestedUrls().back(), app.packagedDataUrl() + "victory.mp3");
}

// Where no browser takes the page (none installed, no handler for web addresses), the
// player is told, and the log says why.
TEST_F(Settings, RateUsOpensTheStorePageOfTheAppOrSaysItCouldNot) {
  // Adds the dialogs, NotifyPanel among them, which SetUp leaves out.
  world.Build([this] { BuildDialogPanels(world); });
  const std::string page = "https://store.example.test/app?id=" + app.identifier();
  // The success round has to come first: the log keeps its lines and the notice stays up after a
  // failure, so the reverse order would break the checks that neither is there.
  for (const bool opens : {true, false}) {
    urls.answer = opens ? Status::Ok() : Status::Failure("xdg-open could not open it (exit code 3)");
    Open();
    Tap("RateUs");
    Frames(3);
    // The opener records the page in both rounds, including the one it answers with a failure.
    EXPECT_EQ(urls.opened.back(), page);
    ASSERT_NE(NotifyPanel::instance, nullptr);
    EXPECT_EQ(NotifyPanel::instance->gameObject().activeSelf(), !opens) << (opens ? "opened" : "not opened");
    EXPECT_EQ(log->Contains("Cannot open the store page: xdg-open could not open it (exit code 3)"), !opens);
  }
  EXPECT_EQ(NotifyPanel::instance->textContent->text, SettingPanel::kStorePageNotOpened);
  // One click for each of the two RateUs taps.
  EXPECT_EQ(Clicks(), 2);
}

TEST_F(Settings, CloseGoesBackToTheTopBar) {
  Open();
  Tap("Close");
  Frames(3);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_TRUE(topBar->activeSelf());
  EXPECT_EQ(Clicks(), 1);
}

}  // namespace
}  // namespace trilane
