#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/ScriptedGame.h"

namespace trilane {
namespace {

using test_support::ReadWhole;
using test_support::ScriptedGame;

TEST(BootScript, AFirstLaunchCopiesTheTutorialSongAndPlaysItsLevelWithThePrompts) {
  ScriptedGame game;
  const auto run = game.Run(R"(# a first launch
until LoadingPanel 5
until TapPanel 20
expect-text TapPanel "TAP TO START"
tap TapPanel
until "TAP TO PLAY" 10
tap "TAP TO PLAY"
until "Enemy Here" 20
quit
)");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.log;
  EXPECT_NE(run.out.find("ok 8 until \"Enemy Here\" 20"), std::string::npos) << run.out;
  for (const char* file : {"tutorial.json", "tutorial.mp3"})
    EXPECT_EQ(ReadWhole(game.data() / (std::string("Song/") + file)),
              ReadWhole(test_support::PackagedAssets() + "/" + file))
        << file;
  EXPECT_NE(run.log.find("Song/tutorial.mp3"), std::string::npos) << "the level plays the copied song\n" << run.log;
}

TEST(BootScript, ASecondLaunchOpensTheHomeSceneWithoutTouchingTheSongFolder) {
  ScriptedGame game;
  ASSERT_EQ(game.Run("until TapPanel 20\ntap TapPanel\nwait 1\nquit\n").exitCode, 0);
  const std::filesystem::path chart = game.data() / "Song/tutorial.json";
  std::filesystem::remove(chart);
  const auto run = game.Run("until HomePanel 20\nexpect-not TapPanel\nquit\n");
  EXPECT_EQ(run.exitCode, 0) << run.out << run.log;
  EXPECT_FALSE(std::filesystem::exists(chart)) << "the second boot copied the tutorial again";
}

TEST(BootScript, AFailedStepEndsTheRunWithExitCodeOne) {
  ScriptedGame game;
  const auto run = game.Run("until LoadingPanel 5\nexpect NoSuchThing\nwait 1\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("ok 1 until LoadingPanel 5\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("fail 2 expect NoSuchThing: NoSuchThing is not shown\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("wait 1"), std::string::npos) << "no step runs after a failure";
}

TEST(BootScript, AScriptThatCannotBeReadEndsWithExitCodeTwo) {
  ScriptedGame game;
  for (const char* script : {"until \"HomePanel\n", "jump 3\n", "wait soon\n"}) {
    const auto run = game.Run(script);
    EXPECT_EQ(run.exitCode, 2) << script << run.out;
  }
}

}  // namespace
}  // namespace trilane
