// The level clock against the song on the real SDL audio path (SDL2_mixer with the dummy
// driver, which plays in real time without a sound card): frames are real frames, paced by
// the wall clock, with the hitches a player's machine has.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <thread>

#include "tests/fakes/FakeHttpLoader.h"
#include "backends/store/MemoryPreferenceStore.h"
#include "backends/sdl/SdlMixerAudioDevice.h"
#include "core/ConstraintsProperty.h"
#include "core/StringUtility.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "gameplay/GameController.h"
#include "gameplay/MonsterController.h"
#include "gameplay/MusicGameController.h"
#include "gameplay/PlayerControll.h"
#include "gameplay/PoolingMonters.h"
#include "gameplay/TapPanel.h"
#include "gameplay/UIController.h"
#include "platform/Platform.h"
#include "render/SdlCameraEffects.h"
#include "scenes/LevelScenes.h"
#include "tests/support/ToneAudio.h"

namespace trilane {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60;
constexpr float kSongSeconds = 12;
const std::string kSongPath = "/songs/clock.mp3";

std::unique_ptr<SdlMixerAudioDevice> OpenDummyCard() {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto opened = SdlMixerAudioDevice::Open();
  EXPECT_TRUE(opened) << opened.error();
  return opened ? std::move(opened).value() : nullptr;
}

struct Drift {
  double worst = 0;      // seconds, level clock against the song, over the frames the song played
  double worstOld = 0;   // the same for a clock that only adds up the World's frame times
  int framesCompared = 0;
  bool wentBack = false;
};

// An Archer level of a 12 s song, started by a tap, played in real frames.
class SongClock : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(card, nullptr);
    (void)prefs.SetInt(StringUtility::TutorialArcher, 1);
    (void)prefs.SetInt(StringUtility::TutorialIntro, 1);
    auto bytes = test_support::ToneMp3({.seconds = kSongSeconds});
    loader.Serve("file://" + kSongPath, std::string(bytes.begin(), bytes.end()));
    auto notes = std::make_shared<std::vector<NoteData>>();
    for (int i = 0; i < 40; ++i) notes->push_back(NoteData{.timeAppear = 2.0f + 0.25f * static_cast<float>(i)});
    ConstraintsProperty::CurrentNote = notes;
    ConstraintsProperty::CurrentSong = std::make_shared<ItemGame>();
    ConstraintsProperty::CurrentSong->pathMp3 = kSongPath;
    ConstraintsProperty::CurrentSong->theme = 1;
    ConstraintsProperty::isSlashGame = false;
    BuildGlobalData(world);
    RegisterLevelScenes(world.scenes());
    world.scenes().LoadScene(kSceneGamePlayArcher);
    world.Step(static_cast<float>(kFrame));
    ASSERT_NE(GameController::instance, nullptr);
  }
  void TearDown() override {
    ConstraintsProperty::CurrentSong.reset();
    ConstraintsProperty::CurrentNote.reset();
  }

  // Real frames for `seconds`; `hitch(frame)` says how long a frame's work takes.
  Drift Play(double seconds, const std::function<double(int)>& hitch) {
    Drift drift;
    GameController& level = *GameController::instance;
    MusicGameController& music = *MusicGameController::instance();
    const auto start = Clock::now();
    auto last = start;
    double frameClock = level.timePlay;
    for (int frame = 1; Clock::now() - start < std::chrono::duration<double>(seconds); ++frame) {
      std::this_thread::sleep_for(std::chrono::duration<double>(kFrame + hitch(frame)));
      const auto now = Clock::now();
      const float before = level.timePlay;
      const bool wasPlaying = level.isPlaying;
      world.Step(std::chrono::duration<float>(now - last).count());
      last = now;
      if (!wasPlaying || !level.isPlaying) continue;
      frameClock += world.time().deltaTime;
      drift.wentBack |= level.timePlay < before;
      const auto song = music.PlayingPosition();
      if (!song) continue;
      drift.worst = std::max(drift.worst, std::abs(level.timePlay - *song));
      drift.worstOld = std::max(drift.worstOld, std::abs(frameClock - *song));
      drift.framesCompared += 1;
      ExpectMonstersOnTheClock();
    }
    return drift;
  }

  // Every monster stands where the clock has it: as far from the strike line as its note is
  // ahead of the clock.
  void ExpectMonstersOnTheClock() {
    const GameController& level = *GameController::instance;
    for (MonsterController* monster : PoolingMonters::instance->monsterControllers) {
      if (!monster->gameObject().activeInHierarchy()) continue;
      const float expected = PlayerControll::instance->posTargetArcher +
                             (monster->timeMusic + ConstraintsProperty::TimeMoveArrow - level.timePlay) * level.speedMoveMonster;
      ASSERT_NEAR(monster->transform().position().z, expected, 1e-3f * level.speedMoveMonster);
    }
  }

  void Start() {
    GameController::instance->isImortalMode = true;  // nobody shoots: the monsters pass harmlessly
    UIController::instance->tapPanel->GetComponent<TapPanel>()->Tap();
  }

  static void Report(const char* what, const Drift& d) {
    std::cout << "[ figures  ] " << what << ": worst drift " << d.worst * 1000 << " ms over " << d.framesCompared
              << " frames (a clock of frame times alone: " << d.worstOld * 1000 << " ms)\n";
  }

  std::unique_ptr<SdlMixerAudioDevice> card = OpenDummyCard();
  MemoryPreferenceStore prefs;
  FakeHttpLoader loader;
  SdlCameraEffects effects;
  ScopedPlatform platform{[this] {
    Platform p;
    p.prefs = &prefs;
    p.loader = &loader;
    p.audio = card.get();
    p.cameraEffects = &effects;
    return p;
  }()};
  ScopedLogCapture log;
  World world;
};

TEST_F(SongClock, TheLevelClockStaysOnTheSongThroughHitches) {
  Start();
  // The whole song: steady frames, then a frame of half a second, then ten frames of 50 ms.
  const Drift drift = Play(kSongSeconds + 0.5, [](int frame) {
    if (frame == 300) return 0.5;
    if (frame >= 420 && frame < 430) return 0.05 - kFrame;
    return 0.0;
  });
  Report("hitches of 0.5 s and 10 x 50 ms", drift);
  EXPECT_GT(drift.framesCompared, 300);
  EXPECT_LT(drift.worst, 0.010);
  EXPECT_FALSE(drift.wentBack);
  EXPECT_GT(drift.worstOld, 0.1) << "the hitch should have thrown a frame-time clock off";
}

TEST_F(SongClock, PauseResumeAndAContinueKeepTheClockOnTheSong) {
  Start();
  const Drift first = Play(3, [](int) { return 0.0; });
  GameController& level = *GameController::instance;
  level.PauseGame();
  const float paused = level.timePlay;
  (void)Play(0.5, [](int) { return 0.0; });
  EXPECT_EQ(level.timePlay, paused) << "a paused level's clock stands still";
  level.ResumeGamePlay();
  const Drift resumed = Play(2, [](int) { return 0.0; });
  // A continue sets the song to the clock; the player taps to go on.
  level.ContinueGame();
  EXPECT_NEAR(MusicGameController::instance()->GetTimeMusic(), level.timePlay, 0.03);
  Start();
  const Drift continued = Play(2, [](int) { return 0.0; });
  for (const Drift* d : {&first, &resumed, &continued}) {
    EXPECT_GT(d->framesCompared, 60);
    EXPECT_LT(d->worst, 0.010);
    EXPECT_FALSE(d->wentBack);
  }
  Report("after a resume", resumed);
  Report("after a continue", continued);
}

}  // namespace
}  // namespace trilane
