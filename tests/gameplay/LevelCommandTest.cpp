/*
 * Runs the built executable as a user would, through a shell, and checks its exit code, its JSON
 * result and its error text. A helper captures standard output and sends standard error to a file
 * in a temporary folder. The level tests run for both modes on a generated chart and compare the
 * fields of the parsed result; the error tests expect a failing exit code, empty output and a
 * message naming the culprit.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/TempFolder.h"

namespace trilane {
namespace {

struct CommandRun {
  // Stays -1 when the command could not be started; a run that ends by a signal gives -1 too.
  int exitCode = -1;
  std::string out;
};

// Runs the game's executable; standard error goes to a file in the test's folder.
CommandRun Trilane(const std::string& arguments, const test_support::TempFolder& folder) {
  // The string goes through a shell, so callers have to quote paths that contain spaces. The
  // redirection overwrites stderr.txt, so a run's errors must be read before the next run.
  const std::string command =
      std::string(TRILANE_BIN_DIR) + "/trilane " + arguments + " 2>" + folder / "stderr.txt";
  CommandRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.out.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// 100 notes, 0.8 s apart from 2 s.
std::string HundredNoteChart() {
  nlohmann::json notes = nlohmann::json::array();
  // The last note falls at 2 + 99 * 0.8 = 81.2 s.
  for (int i = 0; i < 100; ++i) notes.push_back({{"timeAppear", 2 + i * 0.8}});
  return nlohmann::json{{"noteDatas", notes}}.dump();
}

class LevelCommandTest : public ::testing::TestWithParam<const char*> {
 protected:
  test_support::TempFolder folder;
  // Declared after the folder because its initialiser writes into it; members are initialised in
  // order of declaration. The spaces in the name exercise the quoting of the path.
  std::string chart = folder.Write("Song Of Tests.json", HundredNoteChart());

  nlohmann::json Level(const std::string& options) {
    const CommandRun run = Trilane("--headless --chart '" + chart + "' --mode " + GetParam() + " " + options, folder);
    EXPECT_EQ(run.exitCode, 0) << test_support::ReadWhole(folder / "stderr.txt");
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "one line: " << run.out;
    // With exceptions turned off, malformed output yields a discarded value instead of throwing.
    // The callers' is_object() check then stops the test before any field is read.
    return nlohmann::json::parse(run.out, nullptr, false);
  }
};

TEST_P(LevelCommandTest, AutoplayWinsEveryStarWithoutLosingAHeart) {
  const nlohmann::json result = Level("--autoplay --seed 4");
  ASSERT_TRUE(result.is_object());
  EXPECT_EQ(result["mode"], GetParam());
  EXPECT_EQ(result["notes"], 100);
  // The last of the 100 notes marks the end and gets no monster.
  EXPECT_EQ(result["monsters"], 99);
  EXPECT_EQ(result["kills"], result["monsters"]);
  EXPECT_EQ(result["heartsLost"], 0);
  EXPECT_EQ(result["stars"], 3);
  EXPECT_EQ(result["result"], "complete");
  // The result comes at least 4 s after the last note at 81.2 s, in both modes.
  EXPECT_GT(result["clock"].get<double>(), 81.2 + 4);
  EXPECT_EQ(Level("--autoplay --seed 4"), result) << "a seed gives the same level";
}

TEST_P(LevelCommandTest, MissingMonstersWithoutContinuesIsAGameOver) {
  // Every third monster is let through until three hearts are gone; the one continue offered is
  // declined, which ends the level with monsters still alive.
  const nlohmann::json result = Level("--autoplay --miss-every 3 --decline-continue");
  ASSERT_TRUE(result.is_object());
  EXPECT_EQ(result["heartsLost"], 3);
  EXPECT_EQ(result["continuesOffered"], 1);
  EXPECT_EQ(result["result"], "gameover");
  EXPECT_LT(result["kills"].get<int>(), result["monsters"].get<int>());
}

INSTANTIATE_TEST_SUITE_P(Modes, LevelCommandTest, ::testing::Values("slash", "archer"));

TEST(LevelCommandErrors, AChartThatCannotBeReadIsOneClearLine) {
  test_support::TempFolder folder;
  const std::string broken = folder.Write("broken.json", R"({"noteDatas":[{"timeAppear":"soon"}]})");
  struct Case {
    std::string arguments;
    int exitCode;
    std::string says;
  };
  // The last two cases also carry the unreadable chart, and their message must still name the bad
  // mode or the missing audio file.
  const Case cases[] = {
      {"--headless --chart " + broken + " --mode slash", 1, "timeAppear"},
      {"--headless --chart " + folder / "absent.json" + " --mode archer", 1, "absent.json"},
      {"--headless --chart " + broken + " --mode sideways", 1, "sideways"},
      {"--headless --chart " + broken + " --mode slash --song-audio " + folder / "absent.mp3", 1, "absent.mp3"},
  };
  for (const Case& c : cases) {
    const CommandRun run = Trilane(c.arguments, folder);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
    EXPECT_TRUE(run.out.empty()) << run.out;
    const std::string said = test_support::ReadWhole(folder / "stderr.txt");
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace trilane
