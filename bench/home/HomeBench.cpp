// The home screen's costs: opening the home scene with a big song list (1,000 imported
// songs and 500 official ones) up to its first frame, and one frame while the player drags
// the list at speed (with what the renderer collects from the UI each frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "backends/desktop/DesktopApplicationFacts.h"
#include "tests/fakes/FakeHttpLoader.h"
#include "backends/desktop/LocalFileSystem.h"
#include "backends/store/MemoryPreferenceStore.h"
#include "content/FileDownloadManager.h"
#include "content/ItemGameContainer.h"
#include "content/SongGameManager.h"
#include "engine/GameObject.h"
#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/ListView.h"
#include "engine/ui/UIDrawList.h"
#include "menus/HomePanel.h"
#include "platform/Platform.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelScenes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestPlatform.h"

namespace trilane {
namespace {

constexpr int kLocalSongs = 1000;
constexpr int kOfficialSongs = 500;
constexpr float kFrame = 1.0f / 60;

double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::string Catalogue() {
  std::string text = R"({"songs":[)";
  for (int i = 0; i < kOfficialSongs; ++i) {
    if (i) text += ",";
    const char* type = i % 3 == 0 ? "Open" : i % 3 == 1 ? "Video" : "Currency";
    text += R"({"path":"Song)" + std::to_string(i) + R"(.mp3","name":"Song )" + std::to_string(i) + R"(","type":")" +
            type + R"(","currency":200,"theme":)" + std::to_string(i % 6 + 1) + "}";
  }
  return text + "]}";
}

// A player with a thousand imported songs (their files on the device) and the official
// catalogue, in a World whose services outlive the home scene as they do in the game.
class HomeWorld {
 public:
  HomeWorld() {
    Log::SetSink(&quiet_);  // the game's log lines are not what is measured
    SongDictionary local;
    for (int i = 0; i < kLocalSongs; ++i) {
      const std::string file = folder_.Write("music/local" + std::to_string(i) + ".mp3", "ID3");
      local.Add(std::make_shared<ItemGame>(file, "Local " + std::to_string(i), 0, "Open", 2, true));
    }
    folder_.Write("Data/localsong.json", ItemGameContainer::JsonEncode(local).value());
    world.scenes().Register(kSceneHome, BuildHomeScene);
    world.scenes().Register("Empty", [](World&) {});
    world.Build([this] {
      world.DontDestroyOnLoad(*BuildGlobalData(world));
      auto* catalogue = world.CreateObject("SongGameManager")->AddComponent<SongGameManager>();
      catalogue->officialCatalogue = Catalogue();
      world.DontDestroyOnLoad(catalogue->gameObject());
      world.DontDestroyOnLoad(world.CreateObject("FileDownloadManager")->AddComponent<FileDownloadManager>()->gameObject());
    });
    SongGameManager::instance->GetSongList({});
    world.Step(kFrame);
  }

  // Loads the home scene and runs frames until its first one has been drawn from.
  void OpenHome() {
    world.scenes().LoadScene(kSceneHome);
    while (!HomePanel::instance) world.Step(kFrame);
    world.Step(kFrame);
  }

  ~HomeWorld() { Log::SetSink(nullptr); }

  World world;

 private:
  CapturingLogSink quiet_;
  test_support::TempFolder folder_;
  MemoryPreferenceStore prefs_;
  LocalFileSystem files_;
  FakeHttpLoader loader_;
  DesktopApplicationFacts app_{folder_.path(), folder_ / "assets", "http://127.0.0.1:8765/"};
  TestPlatform installed_{prefs_, files_, app_, loader_};
};

void BM_HomeSceneFirstFrame(benchmark::State& state) {
  HomeWorld home;
  for (auto _ : state) {
    state.PauseTiming();
    home.world.scenes().LoadScene("Empty");  // leave, so the next load builds a fresh home scene
    home.world.Step(kFrame);
    home.world.Step(kFrame);
    state.ResumeTiming();
    home.OpenHome();
  }
  state.counters["rows"] = static_cast<double>(HomePanel::instance->scrollerData->numberOfCells());
}
BENCHMARK(BM_HomeSceneFirstFrame)->Unit(benchmark::kMillisecond);

// Flicks the list up and down a screen every half second; the slowest frame is reported.
void BM_HomeListDragFrame(benchmark::State& state) {
  HomeWorld home;
  home.OpenHome();
  HeadlessDriver driver(home.world, kFrame);
  int64_t frame = home.world.time().frameCount + 1;
  bool up = true;
  driver.PressAt(frame, {540, 300});
  auto dragFrame = [&] {
    const float y = up ? 300 + static_cast<float>(frame % 30) * 30 : 1200 - static_cast<float>(frame % 30) * 30;
    driver.MoveAt(frame, {540, y});
    driver.Run(1);
    benchmark::DoNotOptimize(UIDrawList::Collect(home.world));
    if (++frame % 30 == 0) up = !up;
  };
  for (int i = 0; i < 120; ++i) dragFrame();  // every row the drag shows has been made once
  // Wall time per frame, and the frame's own work (this thread's CPU time), which a busy
  // machine's scheduler does not inflate.
  std::vector<double> frames;
  double slowestWork = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double workStart = ThreadMilliseconds();
    dragFrame();
    slowestWork = std::max(slowestWork, ThreadMilliseconds() - workStart);
    frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(frames.begin(), frames.end());
  state.counters["slowest_ms"] = frames.back();
  state.counters["p999_ms"] = frames[frames.size() * 999 / 1000];
  state.counters["slowest_work_ms"] = slowestWork;
  state.counters["rows_shown"] = static_cast<double>(HomePanel::instance->VisibleSongCells().size());
}
BENCHMARK(BM_HomeListDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trilane

BENCHMARK_MAIN();
