/*
 * Runs the built client and content server as separate processes and compares what the client
 * stores and prints with the files being served. The server reports its own address, which each
 * test passes to the client along with a fresh data folder. A test must assert that this address
 * is not empty before fetching, since the constructor cannot fail the test itself.
 */
#include <gtest/gtest.h>

#include <regex>

#include "tests/content/ChildProcess.h"
#include "tests/content/ContentFolders.h"
#include "tests/support/TempFolder.h"

namespace trilane {

namespace {

namespace folders = content_folders;
using test_support::ReadWhole;
using test_support::TempFolder;

struct Served {
  ChildProcess server;
  std::string url;
  Served() : server({(folders::Bin() / "trilane-server").string(), "--root", folders::Served().string(), "--port", "0"}) {
    const auto line = server.ReadLine(10);
    std::smatch match;
    // The port is taken from the server's printed line, so none is fixed here. The url stays empty
    // when no line arrives or the line holds no such address.
    if (line && std::regex_search(*line, match, std::regex(R"(http://127\.0\.0\.1:\d+/)"))) url = match[0];
  }
};

std::string LastLine(const std::string& output) {
  std::string text = output;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  // With no newline left, find_last_of gives npos and adding 1 wraps to 0, so the whole text is
  // returned; "a\nb\n" gives "b".
  return text.substr(text.find_last_of('\n') + 1);
}

ChildProcess::Finished Fetch(const std::string& song, const Served& served, const TempFolder& data) {
  return ChildProcess::Run({(folders::Bin() / "trilane").string(), "--headless", "--fetch-song", song, "--content-url",
                            served.url, "--data-dir", data.path()});
}

}  // namespace

TEST(FetchSong, StoresAnOfficialSongsAudioAndBothChartsFromTheContentServer) {
  Served served;
  ASSERT_FALSE(served.url.empty());
  TempFolder data;
  const auto run = Fetch("MorningLights.mp3", served, data);
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("fetch: audio stored"), std::string::npos) << run.out;
  EXPECT_EQ(LastLine(run.out), R"({"path":"MorningLights.mp3","audio":true,"slash":true,"archer":true})");
  for (const char* file : {"MorningLights.mp3", "MorningLights.json", "ArcherMorningLights.json"})
    EXPECT_TRUE(ReadWhole(data / (std::string("Song/") + file)) == ReadWhole((folders::Served() / file).string())) << file;
}

TEST(FetchSong, ReportsEachMissingFileAndFails) {
  Served served;
  ASSERT_FALSE(served.url.empty());
  TempFolder data;
  const auto run = Fetch("NoSuchSong.mp3", served, data);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(LastLine(run.out), R"({"path":"NoSuchSong.mp3","audio":false,"slash":false,"archer":false})");
}

}  // namespace trilane
