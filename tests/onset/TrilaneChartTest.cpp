/*
 * Runs the trilane-chart program through the shell as a user would, and checks its exit code,
 * standard output and standard error. The fixture writes a fresh five-click mp3 for each test, and
 * Chart redirects both streams into files of the same folder and reads them back. Charts are
 * parsed as JSON, while the onset listing is read as pairs of numbers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/wait.h>

#include "tests/support/Mp3Fixture.h"
#include "tests/support/TempFolder.h"

namespace trilane {
namespace {

using test_support::TempFolder;

struct ChartRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// The arguments reach the shell as they are, so callers put paths in single quotes; "my song.mp3"
// has a space. Each run overwrites out.txt and err.txt, which is why their text is copied into the
// result.
ChartRun Chart(const TempFolder& folder, const std::string& arguments) {
  const std::string out = folder / "out.txt";
  const std::string err = folder / "err.txt";
  const std::string command =
      std::string("'") + TRILANE_BIN_DIR + "/trilane-chart' " + arguments + " >'" + out + "' 2>'" + err + "'";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not an exit code. Anything but a normal exit becomes -1,
  // which no real exit code can equal.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, test_support::ReadWhole(out), test_support::ReadWhole(err)};
}

class TrilaneChart : public testing::Test {
 protected:
  void SetUp() override {
    test_support::Pcm pcm{test_support::ClickTrain(44100, 5.0, {0.6, 1.4, 2.2, 3.0, 3.8}), {}, 44100};
    song_ = folder_.Write("my song.mp3", test_support::AsText(test_support::EncodeMp3(pcm)));
  }
  TempFolder folder_;
  std::string song_;
};

TEST_F(TrilaneChart, PrintsTheChartOfTheStrongOnsetsAfterTheFirstSecond) {
  const ChartRun run = Chart(folder_, "'" + song_ + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json chart = nlohmann::json::parse(run.out);
  // The click at 0.6 s is missing because notes start only after the first second.
  const std::vector<double> expected = {1.4, 2.2, 3.0, 3.8};
  ASSERT_EQ(chart["noteDatas"].size(), expected.size()) << run.out;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const nlohmann::json& note = chart["noteDatas"][i];
    EXPECT_NEAR(note["timeAppear"].get<double>(), expected[i], 0.015);
    // Comparing the whole object also catches extra or missing fields. The time is taken from the
    // note itself, as it was checked with a tolerance just above.
    EXPECT_EQ(note, (nlohmann::json{{"timeAppear", note["timeAppear"]}, {"nodeID", 0}, {"duration", 0.0},
                                    {"stringIndex", 0}, {"noteOrder", 0}, {"isSlash", false},
                                    {"isShake", false}, {"numberNoteID", 0}}));
  }
  EXPECT_THAT(run.err, testing::HasSubstr("4 notes"));
  EXPECT_THAT(run.err, testing::HasSubstr("per second"));
  EXPECT_THAT(run.err, testing::HasSubstr("analysis"));
}

std::vector<double> TimesOf(const std::string& chartText) {
  const nlohmann::json chart = nlohmann::json::parse(chartText);
  std::vector<double> times;
  for (const nlohmann::json& note : chart["noteDatas"]) times.push_back(note["timeAppear"]);
  return times;
}

TEST_F(TrilaneChart, DifficultyEasyPrintsTheEasyChartMadeFromTheStoredOne) {
  std::vector<double> clicks;
  // Steps of 0.25 are exact in binary, so this gives exactly 74 clicks, from 1.5 to 19.75 s.
  for (double t = 1.5; t < 20; t += 0.25) clicks.push_back(t);
  test_support::Pcm pcm{test_support::ClickTrain(44100, 21.0, clicks), {}, 44100};
  const std::string busy = folder_.Write("busy.mp3", test_support::AsText(test_support::EncodeMp3(pcm)));

  const ChartRun stored = Chart(folder_, "'" + busy + "'");
  const ChartRun normal = Chart(folder_, "--difficulty normal '" + busy + "'");
  const ChartRun easy = Chart(folder_, "--difficulty easy '" + busy + "'");
  ASSERT_EQ(easy.exitCode, 0) << easy.err;
  EXPECT_EQ(normal.out, stored.out);
  const std::vector<double> all = TimesOf(stored.out);
  const std::vector<double> kept = TimesOf(easy.out);
  ASSERT_GE(all.size(), clicks.size() - 1) << stored.out;
  // With 74 stored notes the bounds are 29 and 44. Clicks 0.25 s apart under a minimum gap of 0.45
  // s leave at best every second one, 37 notes.
  EXPECT_LE(kept.size(), all.size() * 6 / 10);
  EXPECT_GE(kept.size(), all.size() * 4 / 10);
  for (std::size_t i = 1; i < kept.size(); ++i) EXPECT_GE(kept[i] - kept[i - 1], 0.45 - 1e-6) << "at " << kept[i];
  // Exact equality is meant: the easy chart may drop stored notes but not move them.
  for (double t : kept) EXPECT_NE(std::find(all.begin(), all.end(), t), all.end()) << t << " is no stored note";

  const ChartRun hard = Chart(folder_, "--difficulty hard '" + busy + "'");
  EXPECT_NE(hard.exitCode, 0);
  EXPECT_THAT(hard.err, testing::HasSubstr("--difficulty"));
}

TEST_F(TrilaneChart, OnsetsPrintsEveryOnsetWithItsStrength) {
  const ChartRun run = Chart(folder_, "--onsets '" + song_ + "'");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::istringstream lines(run.out);
  std::vector<double> times;
  double time = 0;
  double strength = 0;
  // Reading stops at the end or at the first text that is not a number, so the count below also
  // catches a malformed line.
  while (lines >> time >> strength) {
    times.push_back(time);
    EXPECT_GT(strength, 3.0);
  }
  // All five clicks are listed, including the one at 0.6 s that the chart leaves out.
  ASSERT_EQ(times.size(), 5u) << run.out;
  EXPECT_NEAR(times.front(), 0.6, 0.015);
}

TEST_F(TrilaneChart, AFileThatIsNoSongIsAnErrorWithItsName) {
  const std::string text = folder_.Write("notes.mp3", "not audio at all");
  // One file exists but holds no audio, the other does not exist; both must exit with 1, print no
  // chart and name the path.
  for (const std::string& path : {text, folder_ / "missing.mp3"}) {
    const ChartRun run = Chart(folder_, "'" + path + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.empty());
    EXPECT_THAT(run.err, testing::HasSubstr(path));
  }
}

}  // namespace
}  // namespace trilane
