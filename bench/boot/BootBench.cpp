// The boot as a player meets it: from the launch to the first frame of the home scene, on
// a data folder with 1,000 imported songs (their files on disk) and a catalogue of 500
// official songs, with the desktop's real backends (SQLite preferences, curl) and a content
// server on loopback answering the remote configuration. Frames run as the scripted player
// runs them: 1/60 s of game time each, paced to real time while a request is in flight.
//
//   build/bin/bench_boot
//
// BM_BootToHome reports the wall time of the whole boot (target: under 300 ms), the frames
// it took (`frames`; at 60 frames a second in a window that is frames x 16.7 ms) and the
// slowest loading-scene frame (`slowest_frame_ms`; target: none over 16 ms).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>

#include "app/HeadlessFrames.h"
#include "render/SdlCameraEffects.h"
#include "backends/desktop/DesktopPlatform.h"
#include "core/StringUtility.h"
#include "engine/InputRecorder.h"
#include "engine/Log.h"
#include "backends/null/NullAudioDevice.h"
#include "engine/World.h"
#include "platform/PreferenceStore.h"
#include "scenes/GameScenes.h"
#include "tests/support/ManySongs.h"
#include "tests/support/TempFolder.h"

namespace trilane {
namespace {

constexpr int kLocalSongs = 1000;
constexpr int kOfficialSongs = 500;
constexpr int kMaxFrames = 2000;

// The build's content folder on 127.0.0.1, as scripts/play serves it.
class LoopbackContent {
 public:
  LoopbackContent() {
    server_.set_mount_point("/", std::string(TRILANE_ASSETS_DIR) + "/../content");
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~LoopbackContent() {
    server_.stop();
    thread_.join();
  }
  [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// A returning player's data folder: past the tutorial, with 1,000 imported songs.
class PlayerData {
 public:
  PlayerData() {
    std::string list = R"({"songs":[)";
    for (int i = 0; i < kLocalSongs; ++i) {
      const std::string path = folder_.Write("music/Artist " + std::to_string(i) + " - Title.mp3", "ID3");
      list += (i ? "," : "") + std::string(R"({"path":")") + path + R"(","name":"Artist )" + std::to_string(i) +
              R"(","type":"Open","theme":)" + std::to_string(1 + i % 6) + R"(,"isLocalSong":true})";
    }
    folder_.Write("data/Data/localsong.json", list + "]}");
  }
  [[nodiscard]] std::string path() const { return folder_ / "data"; }

 private:
  test_support::TempFolder folder_;
};

void BM_BootToHome(benchmark::State& state) {
  test_support::SilentLog silent;
  LoopbackContent content;
  PlayerData data;
  DesktopOptions options;
  options.dataDir = data.path();
  options.contentUrl = content.url();
  auto backends = DesktopPlatform::Create(options);
  if (!backends) {
    state.SkipWithError(backends.error().c_str());
    return;
  }
  Platform& platform = GetPlatform();
  backends.value()->InstallInto(platform);
  NullAudioDevice audio;
  platform.audio = &audio;
  // A returning player: past the tutorial, reminders planned at the first launch.
  (void)platform.prefs->SetInt(StringUtility::PlayerPerfabsKeyFirstTime, 1);
  (void)platform.prefs->SetInt(StringUtility::PlayerPerfabsSetNotifycation, 1);
  const std::string catalogue = test_support::OfficialCatalogue(kOfficialSongs);
  DesktopPlatform& desktop = *backends.value();

  double slowest = 0;
  int64_t frames = 0;
  SdlCameraEffects effects;
  for (auto _ : state) {
    World world;
    HeadlessFrames stepper(world, [&desktop] { return desktop.WorkInFlight(); }, effects);
    InputRecorder input;
    StartGame(world, catalogue);
    while (world.scenes().activeSceneName() != kSceneHome && world.time().frameCount < kMaxFrames) {
      stepper.RunFrame(input);
      // A frame paced to real time waits out its 16.7 ms first; what counts is its step.
      slowest = std::max(slowest, stepper.lastStepSeconds() * 1000);
    }
    frames = world.time().frameCount;
    if (world.scenes().activeSceneName() != kSceneHome) state.SkipWithError("the home scene never loaded");
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["slowest_frame_ms"] = slowest;
  platform = Platform{};
}
BENCHMARK(BM_BootToHome)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace trilane

BENCHMARK_MAIN();
