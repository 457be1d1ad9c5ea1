/*
 * Plays whole levels with a bot and checks that the stored audio offset plus the device's buffer
 * delays each monster's arrival at the strike line by that sum, within 2 ms. Play sets up its own
 * preferences, device and world, steps the game at 60 frames a second and returns the arrival
 * times; the test subtracts those of a run with neither delay, note by note. Song, chart and mode
 * reach the level through static members of ConstraintsProperty, so they are set before the scene
 * loads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "backends/store/MemoryPreferenceStore.h"
#include "core/ConstraintsProperty.h"
#include "core/StringUtility.h"
#include "engine/GameObject.h"
#include "engine/InputRecorder.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/GameController.h"
#include "gameplay/MonsterController.h"
#include "gameplay/PlayerControll.h"
#include "gameplay/PoolingMonters.h"
#include "platform/Platform.h"
#include "tests/support/RecordingAudioDevice.h"
#include "tests/support/TestPlatform.h"
#include "render/SdlCameraEffects.h"
#include "scenes/LevelScenes.h"

namespace trilane {
namespace {

constexpr float kFrame = 1.0f / 60;

struct LevelRun {
  std::map<int, float> meetsLine;  // note index -> level clock when its monster meets the strike line
  int stars = 0;
  bool completed = false;
};

// A whole level played by the bot, with the player's offset stored in the preferences and a
// device of the given buffer. Each frame, every monster on the lane tells when it meets the
// strike line by the level clock (the stage moves with the clock, so every frame agrees).
LevelRun Play(bool slash, int offsetMs, float deviceLatency) {
  // The tutorial keys count as already seen, so no tutorial stop falls into the measured run.
  MemoryPreferenceStore prefs;
  (void)prefs.SetInt(StringUtility::TutorialSlash, 1);
  (void)prefs.SetInt(StringUtility::TutorialArcher, 1);
  (void)prefs.SetInt(StringUtility::TutorialIntro, 1);
  (void)prefs.SetInt(StringUtility::PlayerPerfabsKeyAudioOffsetMs, offsetMs);
  RecordingAudioDevice audio;
  audio.outputLatency = deviceLatency;
  SdlCameraEffects effects;
  TestPlatform platform{prefs, audio, effects};
  ScopedLogCapture quiet;
  auto notes = std::make_shared<std::vector<NoteData>>();
  // Notes run from 2.0 s to 2.0 + 29 * 0.45 = 15.05 s. The loop below works the note index back
  // from the same two constants, so change them together.
  for (int i = 0; i < 30; ++i) notes->push_back(NoteData{.timeAppear = 2.0f + 0.45f * static_cast<float>(i)});
  ConstraintsProperty::CurrentNote = notes;
  ConstraintsProperty::CurrentSong = std::make_shared<ItemGame>();
  ConstraintsProperty::CurrentSong->theme = 1;
  ConstraintsProperty::isSlashGame = slash;
  LevelRun run;
  {
    // The inner block destroys the world before the shared song and chart are reset.
    World world;
    BuildGlobalData(world);
    RegisterLevelScenes(world.scenes());
    world.scenes().LoadScene(slash ? kSceneGamePlaySlash : kSceneGamePlayArcher);
    AutoPlayer bot(world, {});
    InputRecorder input;
    // The cap of 1500 frames is 25 s, well past the last note: a level that never completes fails
    // the test instead of hanging it.
    for (int frame = 0; frame < 60 * 25 && !run.completed; ++frame) {
      bot.Act(input);
      world.SetInput(input.TakeFrame());
      world.Step(kFrame);
      const GameController& level = *GameController::instance;
      const PlayerControll& player = *PlayerControll::instance;
      const float speed = level.speedMoveMonster;
      for (const MonsterController* m : PoolingMonters::instance->monsterControllers) {
        if (!m->gameObject().activeInHierarchy() || !level.isPlaying) continue;
        const float z = m->transform().position().z;
        // In Archer the line lies further out by the distance the stage moves while an arrow
        // flies.
        const float ahead = slash ? z - (player.transform().position().z + player.posTargetSlash)
                                  : z - player.posTargetArcher - ConstraintsProperty::TimeMoveArrow * speed;
        // timeMusic includes audioOffset, so that comes off first: 6.62 with an offset of 0.12
        // leaves 4.5, and 4.5 / 0.45 is note 10.
        const int note = static_cast<int>(std::lround((m->timeMusic - level.audioOffset - 2.0f) / 0.45f));
        const float at = level.timePlay + ahead / speed;
        if (run.meetsLine.count(note)) {
          EXPECT_NEAR(run.meetsLine[note], at, 0.002f) << "note " << note << " moved off the clock";
        }
        // emplace keeps the first reading, so later frames are all compared with that one and slow
        // drift cannot build up unseen.
        run.meetsLine.emplace(note, at);
      }
      run.stars = level.totalStarGet;
      run.completed = level.tally.completed;
    }
  }
  ConstraintsProperty::CurrentSong.reset();
  ConstraintsProperty::CurrentNote.reset();
  return run;
}

TEST(AudioOffset, EveryMonsterMeetsTheLineThatMuchLaterAndTheBotStillScoresThreeStars) {
  struct Case {
    const char* what;
    bool slash;
    int offsetMs;
    float deviceLatency;
    float later;  // seconds later than with no offset and no buffer
  };
  const Case cases[] = {
      {"Archer, offset 120 ms", false, 120, 0, 0.120f},
      {"Slash, offset 120 ms", true, 120, 0, 0.120f},
      {"Archer, offset 120 ms on a card with a 23 ms buffer", false, 120, 0.023f, 0.143f},
      {"Slash, a negative offset", true, -40, 0, -0.040f},
  };
  const LevelRun archer = Play(false, 0, 0), slash = Play(true, 0, 0);
  for (const LevelRun* base : {&archer, &slash}) {
    EXPECT_TRUE(base->completed);
    EXPECT_EQ(base->stars, 3);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LevelRun& base = c.slash ? slash : archer;
    const LevelRun run = Play(c.slash, c.offsetMs, c.deviceLatency);
    EXPECT_TRUE(run.completed);
    EXPECT_EQ(run.stars, 3);
    // Without this, a run that recorded no monsters would pass the loop below.
    ASSERT_GT(run.meetsLine.size(), 20u);
    for (const auto& [note, at] : run.meetsLine) {
      ASSERT_TRUE(base.meetsLine.count(note)) << note;
      EXPECT_NEAR(at - base.meetsLine.at(note), c.later, 0.002f) << "note " << note;
    }
  }
}

}  // namespace
}  // namespace trilane
