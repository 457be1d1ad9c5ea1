#pragma once
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ScriptedGame.h"

namespace trilane::test_support {

// A player past the first launch's tutorial: every Play starts the game again on the home
// screen, plays the script and closes the game.
class HomeScriptFixture : public ::testing::Test {
 protected:
  explicit HomeScriptFixture(const std::string& content = ServedContent()) : game_(content) {}

  void SetUp() override {
    const ScriptRun firstLaunch = game_.Run(kFirstLaunch);
    ASSERT_EQ(firstLaunch.exitCode, 0) << firstLaunch.out << firstLaunch.log;
  }

  ScriptRun Play(const std::string& script) {
    ScriptRun run = game_.Run("until HomePanel 20\n" + script + "quit\n");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.log;
    return run;
  }

  ScriptedGame game_;
};

}  // namespace trilane::test_support
