/*
 * Plays sounds through SoundController and checks which URLs it asks of the loader and which of
 * its three channels takes the clip. A request reaches the loader during the Play call itself, but
 * the clip starts on a channel only as frames run. Tests that look at channels therefore step the
 * world first, while those that count requests need not. A clip's name is its URL, which links a
 * channel to the sound it holds.
 */
#include "services/SoundController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/StringUtility.h"
#include "engine/AudioSource.h"
#include "platform/PreferenceStore.h"
#include "scenes/ServiceObjects.h"
#include "tests/services/ServicesFixture.h"

namespace trilane {
namespace {

class Sounds : public ServicesFixture {
 protected:
  SoundController* sound = nullptr;

  void SetUp() override {
    world.Build([this] { BuildSoundController(world); });
    Frames(1);
    sound = SoundController::instance;
    ASSERT_NE(sound, nullptr);
  }

  [[nodiscard]] int Playing() const {
    const auto& channels = sound->channels();
    return static_cast<int>(std::count_if(channels.begin(), channels.end(), [](AudioSource* c) { return c->isPlaying(); }));
  }
  // An empty string means the channel has no clip.
  [[nodiscard]] std::string ClipOn(int channel) const {
    const auto& clip = sound->channels()[channel]->clip();
    return clip ? clip->name() : "";
  }
  [[nodiscard]] std::string Url(const std::string& name) const { return app.packagedDataUrl() + name + ".mp3"; }
};

TEST_F(Sounds, EveryKeyPlaysItsPackagedFile) {
  PackageAllSounds(0.2f);
  const std::map<SoundKey, std::string> files = {
      {SoundKey::BUY, "buy"},           {SoundKey::DEFEAT, "defeat"},
      {SoundKey::GETCOINS, "getcoins"}, {SoundKey::STARCOLLECT, "star_collect"},
      {SoundKey::UNLOCKCHARACTER, "unlock_character"}, {SoundKey::VICTORY, "victory"},
      {SoundKey::BTN_CLICK, "btnclick"}, {SoundKey::BTN_CLICK1, "btnclick1"},
      {SoundKey::BTN_CLICK2, "btnclick2"}, {SoundKey::BTN_CLICK3, "btnclick3"}};
  for (const auto& [key, file] : files) {
    SoundController::Play(key);
    Frames(2);
    EXPECT_EQ(ClipOn(0), Url(file)) << file;
    EXPECT_EQ(Playing(), 1) << file;
    // 0.3 s outlasts the 0.2 s clip, so channel 0 is free again for the next key and Playing()
    // counts one sound.
    Seconds(0.3f);
  }
}

TEST_F(Sounds, AFourthSoundOnThreeBusyChannelsIsDroppedNotQueued) {
  PackageAllSounds(1.0f);
  ASSERT_EQ(sound->channels().size(), 3u);
  // Requested in the same frame, the three sounds take the channels in the order of the calls.
  for (SoundKey key : {SoundKey::BUY, SoundKey::DEFEAT, SoundKey::VICTORY}) SoundController::Play(key);
  Frames(2);
  EXPECT_EQ(Playing(), 3);
  EXPECT_EQ(ClipOn(0), Url("buy"));
  EXPECT_EQ(ClipOn(1), Url("defeat"));
  EXPECT_EQ(ClipOn(2), Url("victory"));

  // Only a few frames into clips of one second, so all three channels are still busy.
  SoundController::Play(SoundKey::GETCOINS);
  Frames(2);
  EXPECT_EQ(loader.ActiveCount(), 0u);  // its load ended
  for (int c = 0; c < 3; ++c) EXPECT_NE(ClipOn(c), Url("getcoins"));

  Seconds(1.0f);  // the three end; the dropped sound does not start on a freed channel
  EXPECT_EQ(Playing(), 0);
  SoundController::Play(SoundKey::GETCOINS);
  Frames(2);
  EXPECT_EQ(Playing(), 1);
  EXPECT_EQ(ClipOn(0), Url("getcoins"));  // a finished channel is reused, first one first
}

TEST_F(Sounds, EachClickIsChosenAboutAQuarterOfTheTime) {
  // A fixed seed makes the counts the same on each run.
  world.random().Seed(7);
  constexpr int kTaps = 4000;
  // No frames and no packaged files are needed, since only the requests are counted.
  for (int i = 0; i < kTaps; ++i) SoundController::PlaySoundBtnClickRd();
  std::map<std::string, int> asked;
  for (const std::string& url : loader.requestedUrls()) ++asked[url];
  ASSERT_EQ(asked.size(), 4u);
  for (const char* click : {"btnclick", "btnclick1", "btnclick2", "btnclick3"}) {
    // 4000 / 4 is 1000, so counts from 851 to 1149 pass. The standard deviation is about 27, which
    // puts the bounds more than five deviations out.
    EXPECT_GT(asked[Url(click)], kTaps / 4 - 150) << click;
    EXPECT_LT(asked[Url(click)], kTaps / 4 + 150) << click;
  }
}

TEST_F(Sounds, NothingIsLoadedWhileTheSoundSwitchIsOff) {
  // The files are there, so the silence comes from the switch and not from a missing file.
  PackageAllSounds(0.2f);
  prefs.SetInt(StringUtility::PlayerPerfabsKeySound, 1);
  SoundController::Play(SoundKey::VICTORY);
  SoundController::PlaySoundBtnClickRd();
  Frames(3);
  EXPECT_TRUE(loader.requestedUrls().empty());
  EXPECT_EQ(Playing(), 0);
}

TEST_F(Sounds, AMissingOrBrokenFilePlaysNothingAndSaysNothing) {
  // Two different failures: this file arrives but lacks the "sound " prefix the decoder wants,
  // while the next sound has no file to load.
  loader.Serve(Url("victory"), "not audio at all");
  SoundController::Play(SoundKey::VICTORY);
  SoundController::Play(SoundKey::BUY);  // not packaged
  Frames(3);
  EXPECT_EQ(Playing(), 0);
  EXPECT_TRUE(log->Lines().empty());
}

TEST_F(Sounds, OffSoundMutesEveryChannelAndDropsTheLoadingSounds) {
  PackageAllSounds(1.0f);
  SoundController::Play(SoundKey::BUY);
  Frames(2);
  SoundController::Play(SoundKey::DEFEAT);
  // BUY has had two frames to start, while DEFEAT is still loading.
  sound->OffSound();
  Frames(2);
  // BUY goes on playing at volume 0, as muting does not stop it; DEFEAT never starts.
  EXPECT_EQ(Playing(), 1);
  for (AudioSource* channel : sound->channels()) EXPECT_EQ(channel->volume(), 0);
  sound->OnSound();
  for (AudioSource* channel : sound->channels()) EXPECT_EQ(channel->volume(), 1);
}

TEST_F(Sounds, TheControllerSurvivesASceneLoad) {
  world.scenes().Register("Next", [](World& w) { w.CreateObject("Next"); });
  const auto load = world.scenes().LoadSceneAsync("Next");
  ASSERT_TRUE(driver.RunUntil([&] { return load->isDone(); }, 120));
  // Shows that the new scene is really in place before the controller's survival is checked.
  ASSERT_NE(world.Find("Next"), nullptr);
  // The same object as before the load, not a new one built in its place.
  EXPECT_EQ(SoundController::instance, sound);
  EXPECT_NE(world.Find("SoundController"), nullptr);
}

}  // namespace
}  // namespace trilane
