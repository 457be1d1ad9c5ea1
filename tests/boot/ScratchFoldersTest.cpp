// The data folders of headless runs that were given none: a run killed before it could
// remove its folder leaves it behind, and the next run removes it, but never the folder of
// a run that still plays.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "tests/support/Command.h"
#include "tests/support/ScriptedGame.h"
#include "tests/support/TempFolder.h"

namespace trilane {
namespace {

namespace fs = std::filesystem;
using test_support::LoggedProcess;
using test_support::TempFolder;
using test_support::WaitFor;

// The system's temporary folder, for the games started while it lives.
class TemporaryFolderForGames {
 public:
  explicit TemporaryFolderForGames(const std::string& path) {
    if (const char* before = std::getenv("TMPDIR")) before_ = before;
    ::setenv("TMPDIR", path.c_str(), 1);
  }
  ~TemporaryFolderForGames() {
    if (before_.empty()) {
      ::unsetenv("TMPDIR");
    } else {
      ::setenv("TMPDIR", before_.c_str(), 1);
    }
  }

 private:
  std::string before_;
};

std::set<std::string> LevelFolders(const TempFolder& temporary) {
  std::set<std::string> found;
  for (const auto& entry : fs::directory_iterator(temporary.path()))
    if (entry.path().filename().string().starts_with("trilane-level-")) found.insert(entry.path().string());
  return found;
}

// Starts a headless game that plays until it is killed, and waits for the folder it made
// and locked.
std::string StartPlaying(const TempFolder& temporary, const TempFolder& logs, std::unique_ptr<LoggedProcess>& game) {
  const std::set<std::string> before = LevelFolders(temporary);
  game = std::make_unique<LoggedProcess>(
      std::vector<std::string>{TRILANE_BIN_DIR "/trilane", "--headless", "--frames", "2000000000", "--content-url",
                               "http://127.0.0.1:9/"},
      logs / "out", logs / "err");
  std::string made;
  EXPECT_TRUE(WaitFor(
      [&] {
        for (const std::string& folder : LevelFolders(temporary))
          if (!before.contains(folder) && fs::exists(folder + "/preferences.db")) made = folder;
        return !made.empty();
      },
      30));
  return made;
}

TEST(ScratchFolders, TheNextRunRemovesTheFoldersOfDeadRunsAndNoOtherOnes) {
  TempFolder temporary;
  TempFolder logs;
  TemporaryFolderForGames games(temporary.path());

  std::unique_ptr<LoggedProcess> killed;
  const std::string ofTheKilled = StartPlaying(temporary, logs, killed);
  ASSERT_FALSE(ofTheKilled.empty());
  killed->Signal(SIGKILL);
  killed->Wait();
  ASSERT_TRUE(fs::exists(ofTheKilled)) << "a killed run cannot remove its folder";

  std::unique_ptr<LoggedProcess> playing;
  const std::string ofThePlaying = StartPlaying(temporary, logs, playing);
  ASSERT_FALSE(ofThePlaying.empty());

  // An empty folder an older game left long ago; one a game is making this moment; a link
  // and a file that only share the name.
  const std::string old = temporary / "trilane-level-old";
  fs::create_directories(old);
  fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(2));
  const std::string starting = temporary / "trilane-level-starting";
  fs::create_directories(starting);
  const std::string elsewhere = temporary.Write("elsewhere/keep.txt", "the player's own file");
  fs::create_directory_symlink(temporary / "elsewhere", temporary / "trilane-level-link");
  fs::last_write_time(temporary / "elsewhere", fs::file_time_type::clock::now() - std::chrono::hours(2));
  temporary.Write("trilane-level-file", "not a folder");

  const auto run = test_support::RunCommand("'" TRILANE_BIN_DIR "/trilane' --headless --frames 1 --content-url http://127.0.0.1:9/");
  EXPECT_EQ(run.exitCode, 0) << run.err;

  EXPECT_FALSE(fs::exists(ofTheKilled));
  EXPECT_FALSE(fs::exists(old));
  EXPECT_TRUE(fs::exists(ofThePlaying + "/preferences.db")) << "the folder of a game that still plays";
  EXPECT_TRUE(playing->Running());
  EXPECT_TRUE(fs::exists(starting));
  EXPECT_TRUE(fs::is_symlink(temporary / "trilane-level-link"));
  EXPECT_EQ(test_support::ReadWhole(elsewhere), "the player's own file");
  EXPECT_TRUE(fs::exists(temporary / "trilane-level-file"));
  EXPECT_EQ(LevelFolders(temporary),
            (std::set<std::string>{ofThePlaying, starting, temporary / "trilane-level-link", temporary / "trilane-level-file"}))
      << "the run removed its own folder too";
}

}  // namespace
}  // namespace trilane
