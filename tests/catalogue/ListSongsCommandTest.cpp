/*
 * Runs the built executable as a child process and compares its printed rows and exit code with
 * what is expected, which covers argument handling, list loading and output together. Each test
 * points the run at a fresh temporary folder, and Trilane returns the exit code and standard
 * output split into lines.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace trilane {
namespace {

using test_support::TempFolder;

struct CommandRun {
  // Stays -1 when the pipe can't be opened or the child doesn't exit normally, a value no real
  // exit status (0 to 255) can take.
  int exitCode = -1;
  std::vector<std::string> lines;
};

// Runs the game's executable with these arguments (no shell quoting needed for the paths
// a temporary folder has) and collects its standard output by line.
CommandRun Trilane(const std::string& arguments) {
  const std::string command = std::string(TRILANE_BIN_DIR) + "/trilane " + arguments + " 2>/dev/null";
  CommandRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  std::string output;
  char buffer[4096];
  // Chunks may end in the middle of a line, so splitting waits until the output is complete.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  // Closing comes after reading to the end, since a child still writing to a closed pipe could be
  // stopped by a signal; pclose also waits for its status.
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) run.lines.push_back(line);
  return run;
}

TEST(ListSongsCommandTest, PrintsTheHomeListInDisplayOrder) {
  TempFolder folder;
  const std::string mine = folder.Write("music/mine.mp3", "ID3");
  // gone.mp3 is listed but never created, so it must have no row.
  folder.Write("data/Data/localsong.json",
               R"({"songs":[{"path":")" + mine + R"(","name":"Mine","theme":2,"isLocalSong":true},)"
               R"({"path":")" + folder.path() + R"(/music/gone.mp3","name":"Gone","isLocalSong":true}]})");
  // The second path climbs out of the song folder and must have no row either.
  const std::string catalogue = folder.Write(
      "catalogue.json", R"({"songs":[{"path":"a.mp3","name":"A","type":"Video","theme":3},)"
                        R"({"path":"../../etc/passwd.mp3","name":"P"},)"
                        R"({"path":"c.mp3","name":"C \"q\"","type":"Currency","currency":500,"theme":1}]})");

  const CommandRun run = Trilane("--headless --list-songs --data-dir " + folder / "data" + " --catalogue " + catalogue);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.lines,
            (std::vector<std::string>{
                R"({"path":"Play my song","name":"Play my song","type":"UpLoad","theme":0,"isLocalSong":false,"currency":0,"stars":0})",
                R"({"path":")" + mine +
                    R"(","name":"Mine","type":"Open","theme":2,"isLocalSong":true,"currency":0,"stars":0})",
                R"({"path":"a.mp3","name":"A","type":"Video","theme":3,"isLocalSong":false,"currency":0,"stars":0})",
                R"({"path":"c.mp3","name":"C \"q\"","type":"Currency","theme":1,"isLocalSong":false,"currency":500,"stars":0})",
            }));
}

TEST(ListSongsCommandTest, AMissingCatalogueFileIsAnError) {
  TempFolder folder;
  const CommandRun run = Trilane("--headless --list-songs --data-dir " + folder / "data" + " --catalogue " + folder / "none.json");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_TRUE(run.lines.empty());
}

}  // namespace
}  // namespace trilane
