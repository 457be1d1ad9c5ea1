// The game's memory against a hostile content server. The scripted player starts the game
// on its home screen (after a first launch), where the selected song, the first official
// one and not yet downloaded, is fetched in the background, and stays there for 20 s of
// game time. The server answers every file with an endless body, with a claimed length of
// 10 GB that it goes on sending, or (for comparison) with 404.
//
//   build/bin/bench_download
//
// Each case reports the game's peak resident memory over the home-screen run
// (`peak_rss_MB`, the kernel's count at the game's exit; target: under 150 MB whatever the
// server sends), what the server handed to the network for the song (`song_sent_MB`), and
// whether the game refused the song with its log line (`refused`).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/HostileContentServer.h"
#include "tests/support/TempFolder.h"

namespace trilane {
namespace {

namespace fs = std::filesystem;
using test_support::HostileContentServer;
using Answer = HostileContentServer::Answer;

const fs::path kBin = fs::read_symlink("/proc/self/exe").parent_path();

// Runs the game on `script` and waits for it; its peak resident memory in kB.
long PlayAndMeasure(const test_support::TempFolder& data, const std::string& url, const std::string& script) {
  const std::string scriptFile = data.Write("script.txt", script);
  const std::vector<std::string> command = {(kBin / "trilane").string(), "--headless", "--ads", "never",
                                            "--assets-dir", (kBin.parent_path() / "assets").string(),
                                            "--script", scriptFile, "--data-dir", data / "data",
                                            "--content-url", url, "--log", data / "log"};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::freopen("/dev/null", "w", stdout);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  return usage.ru_maxrss;
}

void BM_HomeScreenAgainstAHostileServer(benchmark::State& state, const Answer& answer) {
  for (auto _ : state) {
    test_support::TempFolder data;
    HostileContentServer server;
    server.ScriptEverything({answer});
    (void)PlayAndMeasure(data, server.BaseUrl(), "until TapPanel 30\ntap TapPanel\nwait 1\nquit\n");
    const long peakKb = PlayAndMeasure(data, server.BaseUrl(), "until HomePanel 30\nwait 20\nquit\n");
    std::uint64_t songSent = 0;
    std::vector<std::string> songs;
    for (const std::string& target : server.Targets())
      if (target.ends_with(".mp3") && std::find(songs.begin(), songs.end(), target) == songs.end()) songs.push_back(target);
    for (const std::string& song : songs)
      for (int i = 0; i < server.Requests(song); ++i) songSent += server.Sent(song, i);
    const std::string log = test_support::ReadWhole(data / "log");
    state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024;
    state.counters["song_sent_MB"] = static_cast<double>(songSent) / (1 << 20);
    state.counters["refused"] = log.find("the body grew past") != std::string::npos ||
                                log.find("the announced length is above") != std::string::npos;
  }
}

const std::string kChunk(64 << 10, 'x');
BENCHMARK_CAPTURE(BM_HomeScreenAgainstAHostileServer, EndlessBody, Answer::Endless(kChunk))
    ->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_HomeScreenAgainstAHostileServer, Claims10GB, Answer::Claiming(std::uint64_t{10} << 30, kChunk))
    ->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_HomeScreenAgainstAHostileServer, NothingThere, Answer::Status(404))
    ->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace trilane

BENCHMARK_MAIN();
