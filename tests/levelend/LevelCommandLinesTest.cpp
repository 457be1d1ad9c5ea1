// The headless level command answers the continue offer through the continue panel, and
// its level clock follows the song when one plays; its result lines are the ones it printed
// when it still answered the offer by itself and its clock ran on frame time alone, on a
// chart of its own and on the official song's two charts. (An Archer run's first kill, the
// tutorial's own shot, comes before play goes on, which moves its currency draws.)
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "backends/desktop/DesktopPlatform.h"
#include "backends/store/SqlitePreferenceStore.h"
#include "core/StringUtility.h"
#include "tests/support/ScriptedGame.h"
#include "tests/support/TempFolder.h"

namespace trilane {
namespace {

using test_support::LoggedProcess;
using test_support::ReadWhole;
using test_support::ServedContent;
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
  const char* officialChart;  // a chart of the official content, or nullptr for Chart()
  std::vector<std::string> options;
  const char* line;
};

class LevelCommandLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(LevelCommandLines, AreTheSameAsBeforeThePanels) {
  TempFolder folder;
  const std::string chart = GetParam().officialChart
                                ? (std::filesystem::path(ServedContent()) / GetParam().officialChart).string()
                                : folder.Write("Halves.json", Chart());
  std::vector<std::string> command = {std::string(TRILANE_BIN_DIR) + "/trilane", "--headless", "--chart", chart};
  command.insert(command.end(), GetParam().options.begin(), GetParam().options.end());
  LoggedProcess game(command, folder / "out", folder / "err");
  ASSERT_EQ(game.Wait(), 0) << ReadWhole(folder / "err");
  EXPECT_EQ(ReadWhole(folder / "out"), std::string(GetParam().line) + "\n");
}

// The level of a chart file is no song of the list: it keeps the player's flags (the first
// level played, the tutorials seen), and nothing under a song key that no screen reads
// ("Star" with no song after it).
TEST(LevelCommand, KeepsNoRecordUnderKeysTheGameNeverReads) {
  TempFolder folder;
  const std::string chart = folder.Write("Halves.json", Chart());
  LoggedProcess game({std::string(TRILANE_BIN_DIR) + "/trilane", "--headless", "--chart", chart, "--mode", "slash",
                      "--autoplay", "--data-dir", folder / "data"},
                     folder / "out", folder / "err");
  ASSERT_EQ(game.Wait(), 0) << ReadWhole(folder / "err");
  auto store = SqlitePreferenceStore::Open(folder / (std::string("data/") + DesktopPlatform::kPreferenceFileName));
  ASSERT_TRUE(store) << store.error();
  const PreferenceStore& prefs = *store.value();
  EXPECT_EQ(prefs.GetInt(StringUtility::PlayerPerfabsKeyFirstTime, 0), 1) << "the level stored what it keeps";
  for (const std::string& key : {std::string(StringUtility::PlayerPerfabsStar),
                                std::string(StringUtility::PlayerPerfabsKeyBestScore) + "Halves"})
    EXPECT_FALSE(prefs.HasKey(key)) << key;
}

// On Easy the level plays the Easy chart made from the file's: here a note every half
// second, so 60 % of them.
TEST(LevelCommandLine, OnEasyPlaysTheEasyChartAndSaysSo) {
  TempFolder folder;
  const std::string chart = folder.Write("Halves.json", Chart());
  LoggedProcess game({std::string(TRILANE_BIN_DIR) + "/trilane", "--headless", "--chart", chart, "--mode", "slash",
                      "--autoplay", "--difficulty", "easy"},
                     folder / "out", folder / "err");
  ASSERT_EQ(game.Wait(), 0) << ReadWhole(folder / "err");
  const nlohmann::json line = nlohmann::json::parse(ReadWhole(folder / "out"));
  EXPECT_EQ(line["difficulty"], "easy");
  EXPECT_EQ(line["notes"], 72);
  EXPECT_EQ(line["stars"], 3);
  EXPECT_EQ(line["result"], "complete");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelCommandLines,
    ::testing::Values(
        LineCase{"SlashWon", nullptr, {"--mode", "slash", "--autoplay"},
                 R"({"mode":"slash","notes":120,"monsters":119,"kills":119,"heartsLost":0,"stars":3,"score":119,"currency":10,"continuesOffered":0,"result":"complete","clock":65.516})"},
        LineCase{"SlashWonOnNormal", nullptr, {"--mode", "slash", "--autoplay", "--difficulty", "normal"},
                 R"({"mode":"slash","notes":120,"monsters":119,"kills":119,"heartsLost":0,"stars":3,"score":119,"currency":10,"continuesOffered":0,"result":"complete","clock":65.516})"},
        LineCase{"ArcherWon", nullptr, {"--mode", "archer", "--autoplay"},
                 R"({"mode":"archer","notes":120,"monsters":119,"kills":119,"heartsLost":0,"stars":3,"score":119,"currency":10,"continuesOffered":0,"result":"complete","clock":65.016})"},
        LineCase{"SlashContinuedToTheEnd", nullptr, {"--mode", "slash", "--autoplay", "--miss-every", "3"},
                 R"({"mode":"slash","notes":120,"monsters":63,"kills":26,"heartsLost":15,"stars":1,"score":26,"currency":4,"continuesOffered":4,"result":"gameover","clock":29.683})"},
        LineCase{"SlashDeclined", nullptr, {"--mode", "slash", "--autoplay", "--miss-every", "3", "--decline-continue"},
                 R"({"mode":"slash","notes":120,"monsters":15,"kills":6,"heartsLost":3,"stars":0,"score":6,"currency":0,"continuesOffered":1,"result":"gameover","clock":5.683})"},
        LineCase{"ArcherDeclined", nullptr, {"--mode", "archer", "--autoplay", "--miss-every", "2", "--decline-continue"},
                 R"({"mode":"archer","notes":120,"monsters":12,"kills":3,"heartsLost":3,"stars":0,"score":3,"currency":0,"continuesOffered":1,"result":"gameover","clock":4.483})"},
        LineCase{"ArcherContinued", nullptr, {"--mode", "archer", "--autoplay", "--miss-every", "2"},
                 R"({"mode":"archer","notes":120,"monsters":52,"kills":15,"heartsLost":15,"stars":1,"score":15,"currency":5,"continuesOffered":4,"result":"gameover","clock":24.466})"},
        LineCase{"SlashWithoutTheBot", nullptr, {"--mode", "slash", "--miss-every", "1"},
                 R"({"mode":"slash","notes":120,"monsters":44,"kills":7,"heartsLost":15,"stars":0,"score":7,"currency":0,"continuesOffered":4,"result":"gameover","clock":20.167})"},
        LineCase{"NeonHighwaySlashWon", "NeonHighway.json", {"--mode", "slash", "--autoplay"},
                 R"({"mode":"slash","notes":303,"monsters":302,"kills":302,"heartsLost":0,"stars":3,"score":302,"currency":57,"continuesOffered":0,"result":"complete","clock":161.205})"},
        LineCase{"NeonHighwaySlashContinuedToTheEnd", "NeonHighway.json", {"--mode", "slash", "--autoplay", "--miss-every", "3"},
                 R"({"mode":"slash","notes":303,"monsters":64,"kills":28,"heartsLost":15,"stars":0,"score":28,"currency":9,"continuesOffered":4,"result":"gameover","clock":37.283})"},
        LineCase{"NeonHighwaySlashDeclined", "NeonHighway.json", {"--mode", "slash", "--autoplay", "--miss-every", "3", "--decline-continue"},
                 R"({"mode":"slash","notes":303,"monsters":14,"kills":6,"heartsLost":3,"stars":0,"score":6,"currency":0,"continuesOffered":1,"result":"gameover","clock":9.233})"},
        LineCase{"NeonHighwaySlashWithoutTheBot", "NeonHighway.json", {"--mode", "slash", "--miss-every", "1"},
                 R"({"mode":"slash","notes":303,"monsters":47,"kills":13,"heartsLost":15,"stars":0,"score":13,"currency":0,"continuesOffered":4,"result":"gameover","clock":28.816})"},
        // 46 where the frame-time clock gave 35: its monsters were placed by the clock of the
        // frame before, up to a frame off their notes, so some shots came a frame apart, and
        // each arrow's flight curve is drawn from the same random draws as the rewards.
        LineCase{"NeonHighwayArcherWon", "ArcherNeonHighway.json", {"--mode", "archer", "--autoplay"},
                 R"({"mode":"archer","notes":269,"monsters":268,"kills":268,"heartsLost":0,"stars":3,"score":268,"currency":42,"continuesOffered":0,"result":"complete","clock":160.705})"},
        LineCase{"NeonHighwayArcherDeclined", "ArcherNeonHighway.json", {"--mode", "archer", "--autoplay", "--miss-every", "2", "--decline-continue"},
                 R"({"mode":"archer","notes":269,"monsters":10,"kills":3,"heartsLost":3,"stars":0,"score":3,"currency":0,"continuesOffered":1,"result":"gameover","clock":8.25})"},
        LineCase{"NeonHighwayArcherContinued", "ArcherNeonHighway.json", {"--mode", "archer", "--autoplay", "--miss-every", "2"},
                 R"({"mode":"archer","notes":269,"monsters":46,"kills":14,"heartsLost":15,"stars":0,"score":14,"currency":0,"continuesOffered":4,"result":"gameover","clock":31.233})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trilane
