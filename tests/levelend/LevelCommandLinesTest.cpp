// The headless level command answers the continue offer through the continue panel; its
// result lines are the ones it printed when it still answered the offer by itself (the
// game-over clocks since read one frame earlier, as the level clock now moves first in
// its frame).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ScriptedGame.h"
#include "tests/support/TempFolder.h"

namespace trilane {
namespace {

using test_support::LoggedProcess;
using test_support::ReadWhole;
using test_support::TempFolder;

// A chart of 120 notes, one every half second from 1.5 s.
std::string Chart() {
  std::string notes;
  for (int i = 0; i < 120; ++i)
    notes += (i ? "," : "") + std::string("{\"timeAppear\":") + std::to_string(1.5 + 0.5 * i) + "}";
  return "{\"noteDatas\":[" + notes + "]}";
}

struct LineCase {
  const char* name;
  std::vector<std::string> options;
  const char* line;
};

class LevelCommandLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(LevelCommandLines, AreTheSameAsBeforeThePanels) {
  TempFolder folder;
  std::vector<std::string> command = {std::string(TRILANE_BIN_DIR) + "/trilane", "--headless", "--chart",
                                      folder.Write("Halves.json", Chart())};
  command.insert(command.end(), GetParam().options.begin(), GetParam().options.end());
  LoggedProcess game(command, folder / "out", folder / "err");
  ASSERT_EQ(game.Wait(), 0) << ReadWhole(folder / "err");
  EXPECT_EQ(ReadWhole(folder / "out"), std::string(GetParam().line) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelCommandLines,
    ::testing::Values(
        LineCase{"SlashWon", {"--mode", "slash", "--autoplay"}, R"({"mode":"slash","notes":120,"monsters":119,"kills":119,"heartsLost":0,"stars":3,"score":119,"currency":10,"continuesOffered":0,"result":"complete","clock":65.516})"},
        LineCase{"ArcherWon", {"--mode", "archer", "--autoplay"}, R"({"mode":"archer","notes":120,"monsters":119,"kills":119,"heartsLost":0,"stars":3,"score":119,"currency":22,"continuesOffered":0,"result":"complete","clock":65.016})"},
        LineCase{"SlashContinuedToTheEnd", {"--mode", "slash", "--autoplay", "--miss-every", "3"}, R"({"mode":"slash","notes":120,"monsters":63,"kills":26,"heartsLost":15,"stars":1,"score":26,"currency":4,"continuesOffered":4,"result":"gameover","clock":29.666})"},
        LineCase{"SlashDeclined", {"--mode", "slash", "--autoplay", "--miss-every", "3", "--decline-continue"},
                 R"({"mode":"slash","notes":120,"monsters":15,"kills":6,"heartsLost":3,"stars":0,"score":6,"currency":0,"continuesOffered":1,"result":"gameover","clock":5.667})"},
        LineCase{"ArcherDeclined", {"--mode", "archer", "--autoplay", "--miss-every", "2", "--decline-continue"},
                 R"({"mode":"archer","notes":120,"monsters":12,"kills":3,"heartsLost":3,"stars":0,"score":3,"currency":0,"continuesOffered":1,"result":"gameover","clock":4.467})"},
        LineCase{"ArcherContinued", {"--mode", "archer", "--autoplay", "--miss-every", "2"}, R"({"mode":"archer","notes":120,"monsters":52,"kills":15,"heartsLost":15,"stars":1,"score":15,"currency":5,"continuesOffered":4,"result":"gameover","clock":24.466})"},
        LineCase{"SlashWithoutTheBot", {"--mode", "slash", "--miss-every", "1"}, R"({"mode":"slash","notes":120,"monsters":44,"kills":7,"heartsLost":15,"stars":0,"score":7,"currency":0,"continuesOffered":4,"result":"gameover","clock":20.167})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trilane
