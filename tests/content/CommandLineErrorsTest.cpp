// Command lines a user gets wrong, and files that are not what a tool expects: every one
// ends with exit 1 and one line that says what is wrong, never with a crash.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/content/ChildProcess.h"
#include "tests/content/ContentFolders.h"
#include "tests/support/TempFolder.h"

namespace trilane {
namespace {

namespace fs = std::filesystem;

// One row of the table below. `arguments` is kept as written, with "@" unresolved, because the
// temporary folder does not exist yet when the table is built; `what` appears only in failure
// messages, to tell the rows apart.
struct BadLine {
  const char* what;
  std::vector<std::string> arguments;  // the program first; "@" stands for the test's folder
  const char* says;                     // a part of the one line on standard error
};

// A folder of files to give the programs, shared by every case of a suite.
class CommandLineFolder : public ::testing::Test {
 protected:
  // GoogleTest calls this once before the first case of each suite. The two suites that derive
  // from this class share the same `folder_`, which works because suites run one after another and
  // the teardown empties the pointer in between.
  static void SetUpTestSuite() {
    folder_ = new test_support::TempFolder;
    // A valid chart: rows that use it have to fail for their own bad option, not for the chart.
    folder_->Write("chart.json", R"({"noteDatas":[{"timeAppear":1},{"timeAppear":2},{"timeAppear":3},)"
                                 R"({"timeAppear":4},{"timeAppear":5},{"timeAppear":6}]})");
    // The same six notes with the last moved from 6 to 1e9, so that note alone can be the reason
    // for refusing the chart.
    folder_->Write("far.json", R"({"noteDatas":[{"timeAppear":1},{"timeAppear":2},{"timeAppear":3},)"
                               R"({"timeAppear":4},{"timeAppear":5},{"timeAppear":1e9}]})");
    folder_->Write("not-json.json", "these are not the songs you are looking for");
    folder_->Write("record.json", R"({"songsNotes":{}})");
    folder_->Write("huge.mp3", "");
    // 300 << 20 is 314,572,800 bytes, exactly the "300 MiB" that two rows look for in the message.
    // Changing the size here means changing those rows too.
    fs::resize_file(*folder_ / "huge.mp3", std::uintmax_t{300} << 20);  // sparse: no disk used
    fs::create_directories(*folder_ / "a-folder.mp3");
    // Opening a pipe for reading normally blocks until a writer comes, so a program that opens
    // this one without looking first hangs until the time limit. The assertion only leaves this
    // function; `folder_` is already set, so the teardown still removes it.
    ASSERT_EQ(::mkfifo((*folder_ / "pipe").c_str(), 0600), 0);  // nothing ever writes to it or reads it
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  // Turns a row into a command that can run: "@/chart.json" becomes the folder's path followed by
  // "/chart.json", a bare "@" the folder itself. The list must hold at least the program's name,
  // since the first element is rewritten at the end.
  static std::vector<std::string> Command(const std::vector<std::string>& arguments) {
    std::vector<std::string> command;
    for (const std::string& argument : arguments) {
      std::string a = argument;
      // Only the first "@" of an argument is replaced, and the inserted path is not searched
      // again, so an "@" within the folder's own path does no harm.
      if (const size_t at = a.find('@'); at != std::string::npos) a.replace(at, 1, folder_->path());
      command.push_back(a);
    }
    // Rows name the program alone, such as "trilane-save"; the build's own copy is run, not one
    // found through PATH.
    command.front() = (content_folders::Bin() / command.front()).string();
    return command;
  }
  // Each of these programs gives up at once: a run that outlasts the time or grows past
  // the memory is one that reads a device or waits on a pipe.
  static ChildProcess::Finished Run(const std::vector<std::string>& arguments) {
    // 1 << 30 is 1 GiB. A program that read the whole 300 MiB file once could stay below that, so
    // those rows depend on the expected message rather than on this limit.
    return ChildProcess::Run(Command(arguments), {.seconds = 30, .residentBytes = std::size_t{1} << 30});
  }
  // A pointer, so that the folder is made and removed with the suite instead of living as long as
  // the test program.
  static test_support::TempFolder* folder_;
};

test_support::TempFolder* CommandLineFolder::folder_ = nullptr;

// The folder's class is itself a fixture, so the parameter is mixed in through WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class CommandLineErrors : public CommandLineFolder, public ::testing::WithParamInterface<BadLine> {};

// The checks are EXPECT and not ASSERT, so one run reports the exit code, the message and any
// stray output of a failing row together.
TEST_P(CommandLineErrors, EndsWithExitOneAndOneLine) {
  const ChildProcess::Finished run = Run(GetParam().arguments);
  // Empty when the program ended within both limits. Checked first because a killed program also
  // fails the checks after it, and this one tells why.
  EXPECT_EQ(run.overran, "") << GetParam().what;
  EXPECT_EQ(run.exitCode, 1) << GetParam().what << " (-1: killed by a signal)\n" << run.err;
  // Counting newlines asks for a finished line as well as a single one: a message without its
  // newline counts 0, and one followed by a usage text counts 2 or more.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << GetParam().what << ":\n" << run.err;
  EXPECT_THAT(run.err, testing::HasSubstr(GetParam().says)) << GetParam().what;
  // Errors belong on standard error alone, so a script that reads the output never takes a message
  // for a result.
  EXPECT_EQ(run.out, "") << GetParam().what;
}

// A complete headless command. Whatever a row adds to it is then the one thing that can be wrong.
const std::vector<std::string> kLevel = {"trilane", "--headless", "--chart", "@/chart.json", "--mode", "slash"};

// Appends a row's options to a copy of the base line: Level({"--theme", "0"}) gives the six base
// arguments and then these two. The "@" in the chart's path stays for Command to resolve.
std::vector<std::string> Level(std::vector<std::string> more) {
  std::vector<std::string> line = kLevel;
  line.insert(line.end(), more.begin(), more.end());
  return line;
}

// Cases are numbered by position, so a row put in the middle renumbers those after it. Ranges are
// tried just past their ends, such as themes 0 and 7 around 1 to 6. "nan" and "inf" are there
// because common number parsers accept them. The insets 1000 and 920 add up to 1920, the full
// height of the screen, which leaves nothing between them.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineErrors,
    ::testing::Values(
        BadLine{"a huge file to chart", {"trilane-chart", "@/huge.mp3"}, "300 MiB"},
        BadLine{"a missing file to chart", {"trilane-chart", "@/missing.mp3"}, "missing.mp3"},
        BadLine{"a file as the art's folder", {"trilane-art", "@/chart.json"}, "cannot create the folder"},
        BadLine{"a file as the content's folder", {"trilane-content", "@/chart.json"}, "cannot create the output folders"},
        BadLine{"a file as the server's root", {"trilane-server", "--root", "@/chart.json", "--port", "0"},
                "no folder to serve"},
        BadLine{"a huge save file", {"trilane-save", "dump", "@/huge.mp3"}, "300 MiB"},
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
        BadLine{"theme -1", Level({"--theme", "-1"}), "--theme: takes a whole number from 1 to 6"},
        BadLine{"a reaction that is not a number", Level({"--autoplay", "--reaction", "nan"}),
                "--reaction: takes a number of seconds from 0 to 60, not nan"},
        BadLine{"an endless reaction", Level({"--autoplay", "--reaction", "inf"}), "--reaction: takes a number of seconds"},
        BadLine{"a negative lane change", Level({"--autoplay", "--lane-change", "-1"}), "--lane-change: takes a number of seconds"},
        BadLine{"a negative seed", Level({"--seed", "-1"}), "--seed: takes a whole number from 0 to 18446744073709551615"},
        BadLine{"an empty data folder", Level({"--data-dir", ""}), "--data-dir: takes a folder, not an empty name"},
        BadLine{"an empty assets folder", Level({"--assets-dir", ""}), "--assets-dir: takes a folder"},
        BadLine{"an empty song to fetch", {"trilane", "--headless", "--fetch-song", ""}, "--fetch-song: takes a song's path"},
        BadLine{"an empty log", Level({"--log", ""}), "--log: takes a file, not an empty name"},
        BadLine{"a log into a pipe", Level({"--log", "@/pipe"}), "is not a plain file"},
        BadLine{"a picture into a pipe", Level({"--frames", "2", "--screenshot", "@/pipe"}), "is not a plain file"},
        BadLine{"a screen without its height", Level({"--screen", "1080"}), "--screen: takes WIDTHxHEIGHT in pixels"},
        BadLine{"a screen of no pixels", Level({"--screen", "0x1920"}), "--screen: takes WIDTHxHEIGHT"},
        BadLine{"a screen with a trailing word", Level({"--screen", "1080x1920px"}), "--screen: takes WIDTHxHEIGHT"},
        BadLine{"a screen past any display", Level({"--screen", "1080x99999"}), "--screen: takes WIDTHxHEIGHT"},
        BadLine{"three insets", Level({"--safe-area", "1,2,3"}), "--safe-area: takes TOP,RIGHT,BOTTOM,LEFT in pixels"},
        BadLine{"a negative inset", Level({"--safe-area", "0,-1,0,0"}), "--safe-area: takes TOP,RIGHT,BOTTOM,LEFT"},
        BadLine{"insets that leave no screen", Level({"--screen", "1080x1920", "--safe-area", "1000,0,920,0"}),
                "--safe-area: leaves no screen between the insets of a 1080x1920 screen"},
        BadLine{"an unknown option", Level({"--bogus"}), "trilane: The following argument was not expected: --bogus"},
        BadLine{"a chart without its file", {"trilane-chart"}, "trilane-chart: FILE is required"},
        BadLine{"an unknown option to chart", {"trilane-chart", "--bogus", "@/chart.json"}, "trilane-chart: "},
        BadLine{"a save tool without a command", {"trilane-save"}, "trilane-save: A subcommand is required"},
        BadLine{"a dump without its file", {"trilane-save", "dump"}, "trilane-save: FILE is required"},
        BadLine{"a save file written over a pipe", {"trilane-save", "from-json", "@/record.json", "@/pipe"},
                "is not a plain file"},
        BadLine{"content without its folder", {"trilane-content"}, "trilane-content: OUTDIR is required"},
        BadLine{"a hundred thousand threads", {"trilane-content", "@/content", "--jobs", "100000"},
                "trilane-content: --jobs: takes a whole number from 0 to 64, not 100000"},
        BadLine{"negative threads", {"trilane-content", "@/content", "--jobs", "-1"}, "--jobs: takes a whole number"},
        BadLine{"a negative content seed", {"trilane-content", "@/content", "--seed", "-1"}, "--seed: takes a whole number"},
        BadLine{"pictures without width", {"trilane-art", "@/art", "--width", "0"},
                "trilane-art: --width: takes a whole number from 16 to 4096, not 0"},
        BadLine{"pictures of a huge height", {"trilane-art", "@/art", "--height", "100000"}, "--height: takes a whole number"},
        BadLine{"pictures into an empty folder name", {"trilane-art", ""}, "trilane-art: outdir: takes a folder"},
        BadLine{"a server without a root", {"trilane-server"}, "trilane-server: --root is required"},
        BadLine{"a port past the last", {"trilane-server", "--root", "@", "--port", "99999"},
                "trilane-server: --port: takes a whole number from 0 to 65535, not 99999"}));

// Every option and tool that reads a file, given what is not one: a device that never
// ends, a pipe nothing writes to, a folder. Each is refused at once with one line.
struct FileTaker {
  // Names the option or tool in failure messages, where the path it was given is added to it.
  const char* what;
  std::vector<std::string> arguments;  // "%" stands for the file given
};
struct NotAFile {
  // "/dev/zero" holds no "@", so it passes through Command unchanged.
  const char* path;  // "@" stands for the test's folder
  const char* says;
};

// Each case is a pair: who reads the file, and what it is given in place of one.
class FilesThatAreNotFiles : public CommandLineFolder,
                             public ::testing::WithParamInterface<std::tuple<FileTaker, NotAFile>> {};

// Unlike the table above, this checks nothing about standard output; the refusal has to show in
// the exit code and in the one line of error.
TEST_P(FilesThatAreNotFiles, AreRefusedAtOnceWithOneLine) {
  const auto& [taker, given] = GetParam();
  // A copy, because the parameter is const and is used again with the other paths.
  std::vector<std::string> arguments = taker.arguments;
  // Replaces arguments that are exactly "%", not a "%" inside a longer one. It has to come before
  // Run, since the path put in may itself begin with "@", which is resolved there.
  std::replace(arguments.begin(), arguments.end(), std::string("%"), std::string(given.path));
  const ChildProcess::Finished run = Run(arguments);
  const std::string what = std::string(taker.what) + " given " + given.path;
  EXPECT_EQ(run.overran, "") << what;
  EXPECT_EQ(run.exitCode, 1) << what << "\n" << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << what << ":\n" << run.err;
  EXPECT_THAT(run.err, testing::HasSubstr(given.says)) << what;
}

// Combine pairs every taker with every path: 7 takers times 3 paths make 21 cases. A new taker
// therefore needs only one row to be tried with all three. "--data-dir" keeps what those runs
// store inside the test's folder.
INSTANTIATE_TEST_SUITE_P(
    Table, FilesThatAreNotFiles,
    ::testing::Combine(
        ::testing::Values(FileTaker{"--chart", {"trilane", "--headless", "--chart", "%", "--mode", "slash"}},
                          FileTaker{"--song-audio", Level({"--song-audio", "%"})},
                          FileTaker{"--script", {"trilane", "--headless", "--data-dir", "@/data", "--script", "%"}},
                          FileTaker{"--catalogue", {"trilane", "--headless", "--list-songs", "--data-dir", "@/data",
                                                    "--catalogue", "%"}},
                          FileTaker{"trilane-chart", {"trilane-chart", "%"}},
                          FileTaker{"trilane-save dump", {"trilane-save", "dump", "%"}},
                          FileTaker{"trilane-save from-json", {"trilane-save", "from-json", "%", "@/out.data"}}),
        ::testing::Values(NotAFile{"/dev/zero", "it is a device, not a file"}, NotAFile{"@/pipe", "it is a pipe, not a file"},
                          NotAFile{"@/a-folder.mp3", "it is a folder"})));

// Root passes over permission bits, so under root the file would open and the test could not show
// anything; it is skipped instead.
TEST(CommandLine, AnUnreadableFileIsRefusedWithOneLine) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  test_support::TempFolder folder;
  const std::string song = folder.Write("locked.mp3", "ID3");
  // The permissions go only after the content is written. The file exists and has a size, so
  // opening it is the step that fails.
  fs::permissions(song, fs::perms::none);
  const ChildProcess::Finished run = ChildProcess::Run({(content_folders::Bin() / "trilane-chart").string(), song});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.err, testing::HasSubstr("Permission denied"));
}

// A headless level without --data-dir keeps its preferences in a folder of its own.
TEST(CommandLine, AHeadlessLevelWithoutADataFolderLeavesThePlayersDataAlone) {
  // Two folders, because `home` must stay empty: the chart and the picture go into the other one.
  test_support::TempFolder home;
  test_support::TempFolder chartFolder;
  const std::string chart =
      chartFolder.Write("chart.json", R"({"noteDatas":[{"timeAppear":1},{"timeAppear":2},{"timeAppear":3},)"
                                      R"({"timeAppear":4},{"timeAppear":5},{"timeAppear":6}]})");
  const std::string trilane = (content_folders::Bin() / "trilane").string();
  // The runs go from no further option to drawing a picture, since each could reach the code that
  // stores data by another way.
  for (const std::vector<std::string>& more : std::vector<std::vector<std::string>>{
           {}, {"--frames", "30"}, {"--frames", "30", "--tap", "5"},
           {"--frames", "3", "--screenshot", chartFolder / "frame.png"}}) {
    // env sets the variable for this one program and then becomes it, so the test's own
    // environment stays as it was and the exit code is trilane's.
    std::vector<std::string> command = {"/usr/bin/env", "XDG_DATA_HOME=" + home.path(), trilane, "--headless",
                                        "--chart", chart, "--mode", "slash"};
    command.insert(command.end(), more.begin(), more.end());
    const ChildProcess::Finished run = ChildProcess::Run(command);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // `home` is shared by the four runs, so once a run has written there the later ones fail as
    // well; the first failure names the one to look at.
    EXPECT_TRUE(fs::is_empty(home.path())) << "a run with " << more.size() << " more options wrote the data folder";
  }
}

}  // namespace
}  // namespace trilane
