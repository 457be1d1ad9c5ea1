#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backends/store/MemoryPreferenceStore.h"
#include "content/GlobalData.h"
#include "core/ConstraintsProperty.h"
#include "core/StringUtility.h"
#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "backends/null/NullAudioDevice.h"
#include "engine/World.h"
#include "engine/ui/InputGuard.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/GameController.h"
#include "gameplay/MonsterController.h"
#include "gameplay/PlayerControll.h"
#include "gameplay/PoolingMonters.h"
#include "gameplay/TapPanel.h"
#include "gameplay/UIController.h"
#include "scenes/LevelScenes.h"
#include "tests/fakes/CountingHaptics.h"
#include "tests/fakes/RecordingCameraEffects.h"
#include "tests/support/TestPlatform.h"

namespace trilane {

enum class Mode { Slash, Archer };

// A level scene built the way the game builds it, with in-memory preferences, a silent
// audio device and recording camera effects and haptics. Tutorials and the HUD intro
// count as seen unless a test says otherwise.
class LevelFixture : public ::testing::Test {
 protected:
  LevelFixture() {
    (void)prefs.SetInt(StringUtility::TutorialSlash, 1);
    (void)prefs.SetInt(StringUtility::TutorialArcher, 1);
    (void)prefs.SetInt(StringUtility::TutorialIntro, 1);
    ConstraintsProperty::themeNumber = 1;
  }
  ~LevelFixture() override {
    ConstraintsProperty::CurrentSong.reset();
    ConstraintsProperty::CurrentNote.reset();
  }

  static std::vector<float> Evenly(int count, float first, float last) {
    std::vector<float> times;
    for (int i = 0; i < count; ++i)
      times.push_back(count == 1 ? first : first + (last - first) * static_cast<float>(i) / (count - 1));
    return times;
  }

  void SetChart(const std::vector<float>& times, int theme = 1) {
    auto notes = std::make_shared<std::vector<NoteData>>();
    for (const float t : times) notes->push_back(NoteData{.timeAppear = t});
    ConstraintsProperty::CurrentNote = notes;
    auto song = std::make_shared<ItemGame>();
    song->name = "Test Song";
    song->theme = theme;
    ConstraintsProperty::CurrentSong = song;
  }

  // Builds the level scene of `mode` for the chart set before; after this the level has
  // run its start and waits for the tap.
  void Load(Mode mode) {
    ConstraintsProperty::isSlashGame = mode == Mode::Slash;
    if (!GlobalData::instance) {
      BuildGlobalData(world);
      RegisterLevelScenes(world.scenes());
    }
    world.scenes().LoadScene(mode == Mode::Slash ? kSceneGamePlaySlash : kSceneGamePlayArcher);
    driver.Run(1);
    ASSERT_NE(GameController::instance, nullptr);
  }

  // A finger's tap on a UI element: down in the next frame, up in the one after; on a panel
  // that is still opening, once it takes presses, as a player taps.
  void TapOn(const GameObject& element) {
    if (InputGuard::Guards(element)) {
      ASSERT_TRUE(driver.RunUntil([&] { return !InputGuard::Guards(element); }, 60)) << element.name << " stays shut";
    }
    const Vector2 at = AutoPlayer::ScreenPointOf(element);
    driver.TapAt(world.time().frameCount + 1, at);
    driver.Run(2);
  }
  void TapToStart() {
    ASSERT_TRUE(ui().tapPanel->activeSelf());
    TapOn(*ui().tapPanel);
    ASSERT_FALSE(ui().tapPanel->activeSelf());
  }

  // Steps until `done` holds, at most `seconds` of frames.
  bool RunUntil(const std::function<bool()>& done, float seconds = 200) {
    return driver.RunUntil(done, static_cast<int>(seconds * 60));
  }
  bool RunUntilClock(float clock) {
    return RunUntil([&] { return level().timePlay >= clock; });
  }
  // The clock at the end of the first frame in which `happened` holds (-1 if never).
  float ClockWhen(const std::function<bool()>& happened) {
    return RunUntil(happened) ? level().timePlay : -1;
  }

  GameController& level() { return *GameController::instance; }
  PlayerControll& player() { return *PlayerControll::instance; }
  PoolingMonters& spawner() { return *PoolingMonters::instance; }
  UIController& ui() { return *UIController::instance; }
  [[nodiscard]] bool ResultShown() { return ui().resultPanel->activeSelf(); }
  [[nodiscard]] bool ContinueShown() { return ui().continuePanel->activeSelf(); }

  std::vector<MonsterController*> ActiveMonsters() {
    std::vector<MonsterController*> active;
    for (MonsterController* m : spawner().monsterControllers)
      if (m->gameObject().activeSelf()) active.push_back(m);
    return active;
  }
  MonsterController* MonsterFor(float noteTime) {
    for (MonsterController* m : spawner().monsterControllers)
      if (m->gameObject().activeSelf() && m->timeMusic == noteTime) return m;
    return nullptr;
  }
  float LaneOf(float noteTime) {
    MonsterController* m = MonsterFor(noteTime);
    return m ? m->transform().position().x : -99;
  }

  MemoryPreferenceStore prefs;
  NullAudioDevice audio;
  RecordingCameraEffects cameraEffects;
  CountingHaptics haptics;
  ScopedLogCapture log;

 private:
  TestPlatform installed_{prefs, audio, cameraEffects, haptics};

 protected:
  World world;
  HeadlessDriver driver{world, 1.0f / 60};
};

}  // namespace trilane
