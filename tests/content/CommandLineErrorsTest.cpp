// Command lines a user gets wrong, and files that are not what a tool expects: every one
// ends with exit 1 and one line that says what is wrong, never with a crash.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/content/ChildProcess.h"
#include "tests/content/ContentFolders.h"
#include "tests/support/TempFolder.h"

namespace trilane {
namespace {

namespace fs = std::filesystem;

// One row of the table: Command turns the arguments into a runnable command line, `says` must
// appear in the error text, and `what` only labels failures.
struct BadLine {
  const char* what;
  std::vector<std::string> arguments;  // the program first; "@" stands for the test's folder
  const char* says;                     // a part of the one line on standard error
};

// Runs each BadLine against one folder of sample files, which SetUpTestSuite builds once and all
// rows share, so a row must not depend on changing them.
class CommandLineErrors : public ::testing::TestWithParam<BadLine> {
 protected:
  static void SetUpTestSuite() {
    folder_ = new test_support::TempFolder;
    folder_->Write("chart.json", R"({"noteDatas":[{"timeAppear":1},{"timeAppear":2},{"timeAppear":3},)"
                                 R"({"timeAppear":4},{"timeAppear":5},{"timeAppear":6}]})");
    // The first five notes match chart.json, so the last one at 1e9 is the only reason to refuse
    // this chart.
    folder_->Write("far.json", R"({"noteDatas":[{"timeAppear":1},{"timeAppear":2},{"timeAppear":3},)"
                               R"({"timeAppear":4},{"timeAppear":5},{"timeAppear":1e9}]})");
    folder_->Write("not-json.json", "these are not the songs you are looking for");
    folder_->Write("huge.mp3", "");
    // 300 << 20 is 314,572,800 bytes, exactly the 300 MiB that the rows using this file look for
    // in the message.
    fs::resize_file(*folder_ / "huge.mp3", std::uintmax_t{300} << 20);  // sparse: no disk used
    // A folder with an audio file's extension, so the name alone gives no reason to refuse it.
    fs::create_directories(*folder_ / "a-folder.mp3");
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  // Builds the command to run: "@/chart.json" becomes the folder's path plus "/chart.json", and
  // the program name becomes a path in Bin().
  static std::vector<std::string> Command(const BadLine& line) {
    std::vector<std::string> command;
    for (const std::string& argument : line.arguments) {
      std::string a = argument;
      // Only the first "@" of an argument is replaced, so an argument can name the folder once.
      if (const size_t at = a.find('@'); at != std::string::npos) a.replace(at, 1, folder_->path());
      command.push_back(a);
    }
    // posix_spawn in ChildProcess does not search PATH, so a bare program name would not be found
    // there.
    command.front() = (content_folders::Bin() / command.front()).string();
    return command;
  }
  static test_support::TempFolder* folder_;
};

test_support::TempFolder* CommandLineErrors::folder_ = nullptr;

TEST_P(CommandLineErrors, EndsWithExitOneAndOneLine) {
  const ChildProcess::Finished run = ChildProcess::Run(Command(GetParam()));
  EXPECT_EQ(run.exitCode, 1) << GetParam().what << " (-1: killed by a signal)\n" << run.err;
  // Counting newlines demands one finished line: text without a final newline counts 0, and a
  // second finished line makes 2.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << GetParam().what << ":\n" << run.err;
  EXPECT_THAT(run.err, testing::HasSubstr(GetParam().says)) << GetParam().what;
  EXPECT_EQ(run.out, "") << GetParam().what;
}

// A headless level that is complete by itself, so a row that adds options through Level fails for
// those options alone.
const std::vector<std::string> kLevel = {"trilane", "--headless", "--chart", "@/chart.json", "--mode", "slash"};

std::vector<std::string> Level(std::vector<std::string> more) {
  // Works on a copy: Level({"--theme", "0"}) gives eight arguments while kLevel keeps its six.
  std::vector<std::string> line = kLevel;
  line.insert(line.end(), more.begin(), more.end());
  return line;
}

// The theme rows try 0 and 7, the values just outside the range 1 to 6, and then 99 and -1.
// Negative numbers must be taken as the option's value, since the expected message names the
// option and its range.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineErrors,
    ::testing::Values(
        BadLine{"a folder to chart", {"trilane-chart", "@/a-folder.mp3"}, "it is a folder"},
        BadLine{"a huge file to chart", {"trilane-chart", "@/huge.mp3"}, "300 MiB"},
        BadLine{"a missing file to chart", {"trilane-chart", "@/missing.mp3"}, "missing.mp3"},
        BadLine{"a file as the art's folder", {"trilane-art", "@/chart.json"}, "cannot create the folder"},
        BadLine{"a file as the content's folder", {"trilane-content", "@/chart.json"}, "cannot create the output folders"},
        BadLine{"a file as the server's root", {"trilane-server", "--root", "@/chart.json", "--port", "0"},
                "no folder to serve"},
        BadLine{"a folder as a save file", {"trilane-save", "dump", "@/a-folder.mp3"}, "it is a folder"},
        BadLine{"a huge save file", {"trilane-save", "dump", "@/huge.mp3"}, "300 MiB"},
        BadLine{"a folder as a chart", {"trilane", "--headless", "--chart", "@/a-folder.mp3", "--mode", "slash"},
                "it is a folder"},
        BadLine{"a note past 24 hours", {"trilane", "--headless", "--chart", "@/far.json", "--mode", "slash"},
                "outside any song"},
        BadLine{"a negative miss count", Level({"--autoplay", "--miss-every", "-1"}), "--miss-every: takes a whole number from 0"},
        BadLine{"negative frames", Level({"--frames", "-5"}), "--frames: takes a whole number from 1"},
        BadLine{"a catalogue that is not JSON", {"trilane", "--headless", "--list-songs", "--catalogue", "@/not-json.json"},
                "is not a song list"},
        BadLine{"a log in a missing folder", Level({"--log", "@/no/such/folder/log.txt"}), "does not exist"},
        BadLine{"theme 0", Level({"--theme", "0"}), "--theme: takes a whole number from 1 to 6"},
        BadLine{"theme 7", Level({"--theme", "7"}), "--theme: takes a whole number from 1 to 6"},
        BadLine{"theme 99", Level({"--theme", "99"}), "--theme: takes a whole number from 1 to 6"},
        BadLine{"theme -1", Level({"--theme", "-1"}), "--theme: takes a whole number from 1 to 6"}));

TEST(CommandLine, AnUnreadableFileIsRefusedWithOneLine) {
  // Permission bits do not stop root from reading, so the refusal could not be seen there.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  test_support::TempFolder folder;
  const std::string song = folder.Write("locked.mp3", "ID3");
  // The file still exists but can no longer be opened, which sets this case apart from the missing
  // file in the table.
  fs::permissions(song, fs::perms::none);
  const ChildProcess::Finished run = ChildProcess::Run({(content_folders::Bin() / "trilane-chart").string(), song});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.err, testing::HasSubstr("Permission denied"));
}

// A headless level without --data-dir keeps its preferences in a folder of its own.
TEST(CommandLine, AHeadlessLevelWithoutADataFolderLeavesThePlayersDataAlone) {
  test_support::TempFolder home;
  test_support::TempFolder chartFolder;
  const std::string chart =
      chartFolder.Write("chart.json", R"({"noteDatas":[{"timeAppear":1},{"timeAppear":2},{"timeAppear":3},)"
                                      R"({"timeAppear":4},{"timeAppear":5},{"timeAppear":6}]})");
  const std::string trilane = (content_folders::Bin() / "trilane").string();
  // The screenshot goes to chartFolder, so the picture itself cannot make home non-empty.
  for (const std::vector<std::string>& more : std::vector<std::vector<std::string>>{
           {}, {"--frames", "30"}, {"--frames", "30", "--tap", "5"},
           {"--frames", "3", "--screenshot", chartFolder / "frame.png"}}) {
    // env sets XDG_DATA_HOME for this one run and then becomes the program, so the test's own
    // environment stays unchanged and the exit code is that of trilane.
    std::vector<std::string> command = {"/usr/bin/env", "XDG_DATA_HOME=" + home.path(), trilane, "--headless",
                                        "--chart", chart, "--mode", "slash"};
    command.insert(command.end(), more.begin(), more.end());
    const ChildProcess::Finished run = ChildProcess::Run(command);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The runs share home, so a file left by an earlier run fails this check in the later ones
    // too.
    EXPECT_TRUE(fs::is_empty(home.path())) << "a run with " << more.size() << " more options wrote the data folder";
  }
}

}  // namespace
}  // namespace trilane
