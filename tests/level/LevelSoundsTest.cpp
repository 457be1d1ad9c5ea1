// The sounds of a level as the game makes them: the packaged files read through the loader
// the game reads its data with, played on a recording audio device.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "backends/desktop/DesktopApplicationFacts.h"
#include "tests/fakes/FakeHttpLoader.h"
#include "economy/PausePanel.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/InputRecorder.h"
#include "render/OffscreenTarget.h"
#include "render/Renderer.h"
#include "scenes/ServiceObjects.h"
#include "services/SoundController.h"
#include "tests/support/LevelFixture.h"
#include "tests/support/RecordingAudioDevice.h"
#include "tests/support/TempFolder.h"

namespace trilane {
namespace {

const std::string kAssets = TRILANE_BIN_DIR "/../assets/";
constexpr const char* kPackagedSounds[] = {"sword", "bow", "btnclick", "btnclick1", "btnclick2", "btnclick3"};

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Made before the level and gone after it: the clips the level holds are released on the
// device that loaded them.
struct PackagedSounds {
  RecordingAudioDevice recording;
  FakeHttpLoader loader;
  test_support::TempFolder folder;
  DesktopApplicationFacts app{folder.path(), kAssets, "http://127.0.0.1:8765/"};

  PackagedSounds() {
    for (const char* name : kPackagedSounds) {
      const std::string bytes = FileBytes(kAssets + name + ".mp3");
      EXPECT_FALSE(bytes.empty()) << name << ".mp3 is not packaged";
      loader.Serve(app.packagedDataUrl() + name + ".mp3", bytes);
    }
  }
};

class LevelSounds : public PackagedSounds, public LevelFixture, public ::testing::WithParamInterface<Mode> {
 protected:
  LevelSounds() {
    world.screen().width = Renderer::kCanvasWidth;
    world.screen().height = Renderer::kCanvasHeight;
    world.Build([this] { BuildSoundController(world); });
  }

  // A level of the test's mode whose monsters come every 0.6 s from 2 s on.
  void LoadLevel() {
    SetChart(Evenly(20, 2, 13.4f));
    Load(GetParam());
  }
  // Frames with the bot playing through the one pointer, as a player would.
  void BotFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      bot.Act(input);
      world.SetInput(input.TakeFrame());
      world.Step(1.0f / 60);
    }
  }
  [[nodiscard]] int PlaysOf(const AudioClip& clip) const {
    int plays = 0;
    for (const RecordingAudioDevice::PlayCall& call : recording.plays) plays += call.clip == clip.id() ? 1 : 0;
    return plays;
  }
  // How many clicks the sound controller plays.
  [[nodiscard]] int ClicksPlaying() const {
    int clicks = 0;
    for (const AudioSource* channel : SoundController::instance->channels())
      clicks += channel->isPlaying() && channel->clip()->name().find("/btnclick") != std::string::npos ? 1 : 0;
    return clicks;
  }
  void SavePicture(const std::string& name) {
    auto target = OffscreenTarget::Create(Renderer::kCanvasWidth / 2, Renderer::kCanvasHeight / 2);
    ASSERT_TRUE(target) << target.error();
    Renderer(target.value()->renderer()).Render(world);
    EXPECT_TRUE(target.value()->SavePng(TRILANE_BIN_DIR "/../level-" + name + ".png"));
  }
  [[nodiscard]] const char* ModeName() const { return GetParam() == Mode::Slash ? "slash" : "archer"; }

  AutoPlayer bot{world, {}};
  InputRecorder input;

 private:
  ScopedPlatform withSounds_{[this] {
    Platform p = GetPlatform();
    p.audio = &recording;
    p.loader = &loader;
    p.app = &app;
    return p;
  }()};
};

// Each kill plays the mode's own weapon sound from its first frame: the runner's sword,
// the archer's bow. The picture of the first kill's frame is kept as build/level-kill-MODE.png.
TEST_P(LevelSounds, EveryKillPlaysTheModesWeaponSound) {
  LoadLevel();
  BotFrames(2);
  const std::shared_ptr<AudioClip>& weapon = player().playerSource->clip();
  ASSERT_NE(weapon, nullptr) << "the weapon sound is loaded when the level starts";
  EXPECT_EQ(weapon->name(), app.packagedDataUrl() + (GetParam() == Mode::Slash ? "sword" : "bow") + ".mp3");
  for (int frame = 0; frame < 10 * 60 && level().tally.kills == 0; ++frame) BotFrames(1);
  ASSERT_EQ(level().tally.kills, 1);
  EXPECT_EQ(PlaysOf(*weapon), 1) << "the kill's frame plays the weapon";
  SavePicture(std::string("kill-") + ModeName());
  BotFrames(12 * 60);
  ASSERT_GE(level().tally.kills, 19);
  EXPECT_EQ(PlaysOf(*weapon), level().tally.kills);
}

TEST_P(LevelSounds, WithTheSoundSwitchedOffKillsAreSilent) {
  (void)prefs.SetInt(StringUtility::PlayerPerfabsKeySound, 1);
  LoadLevel();
  BotFrames(8 * 60);
  ASSERT_GT(level().tally.kills, 0);
  ASSERT_NE(player().playerSource->clip(), nullptr);
  EXPECT_EQ(PlaysOf(*player().playerSource->clip()), 0);
}

// The level's buttons click before they act, as every button of the game does.
TEST_P(LevelSounds, ThePauseButtonsClickBeforeTheyPause) {
  LoadLevel();
  const struct {
    const char* what;
    bool playing;  // pressed in play, or on "TAP TO START"
  } presses[] = {{"the pause button over TAP TO START", false}, {"the HUD's pause button", true}};
  for (const auto& press : presses) {
    SCOPED_TRACE(press.what);
    if (press.playing) {
      TapToStart();
      driver.RunSeconds(1);
    }
    const int before = ClicksPlaying();
    driver.KeyPressAt(world.time().frameCount + 1, "escape");
    driver.Run(4);
    ASSERT_TRUE(ui().pausePanel->activeSelf());
    EXPECT_EQ(ClicksPlaying(), before + 1);
    ui().pausePanel->GetComponent<PausePanel>()->OnBtnResume();
    driver.RunSeconds(4);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, LevelSounds, ::testing::Values(Mode::Slash, Mode::Archer),
                         [](const auto& info) { return info.param == Mode::Slash ? "Slash" : "Archer"; });

}  // namespace
}  // namespace trilane
