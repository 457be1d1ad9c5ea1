// What charting an imported song costs the game's frames: the whole road of a four-minute
// MP3 through the file loader, the decoder and the onset analysis, with the world stepping
// frames as fast as it can meanwhile. The longest frame is what the player could notice.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <numbers>
#include <thread>
#include <unistd.h>

#include "backends/desktop/DesktopPlatform.h"
#include "content/CoreData.h"
#include "core/ConstraintsProperty.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "platform/Platform.h"
#include "tests/support/Mp3Fixture.h"
#include "tests/support/TempFolder.h"

using namespace trilane;

namespace {

// Four minutes of decaying tones struck twice a second over a little noise, as an MP3.
std::string FourMinuteSong() {
  constexpr int kRate = 44100;
  test_support::Pcm pcm;
  pcm.left.resize(240 * kRate);
  unsigned noise = 1;
  for (std::size_t i = 0; i < pcm.left.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    noise = noise * 1664525u + 1013904223u;
    pcm.left[i] = static_cast<float>(0.4 * std::sin(2 * std::numbers::pi * 330 * t) * std::exp(-std::fmod(t, 0.5) * 10) +
                                     0.002 * (static_cast<double>(noise) / 4294967296.0 - 0.5));
  }
  return test_support::AsText(test_support::EncodeMp3(pcm));
}

// The process's resident memory, in megabytes.
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

void BM_FramesWhileChartingAFourMinuteSong(benchmark::State& state) {
  const test_support::TempFolder folder;
  DesktopOptions options;
  options.dataDir = folder.path();
  Result<std::unique_ptr<DesktopPlatform>> desktop = DesktopPlatform::Create(options);
  if (!desktop) {
    state.SkipWithError(desktop.error().c_str());
    return;
  }
  Platform platform;
  desktop.value()->InstallInto(platform);
  const ScopedPlatform installed(platform);
  const ScopedLogCapture log;

  auto song = std::make_shared<ItemGame>();
  song->path = folder.Write("music/Four Minutes.mp3", FourMinuteSong());
  song->name = "Four Minutes";
  song->isLocalSong = true;

  World world;
  world.CreateObject("CoreData")->AddComponent<CoreData>();
  Component* runner = world.CreateObject("runner")->AddComponent<Component>();

  using Clock = std::chrono::steady_clock;
  double longest = 0;
  double total = 0;
  long frames = 0;
  const double residentBefore = ResidentMegabytes();
  for (auto _ : state) {
    CoreData::GetPlayerData()->GetSongsNotes().erase(song->path);  // chart it again
    runner->StartCoroutine(ConstraintsProperty::MakeNoteAndSave(song, [](float p) { benchmark::DoNotOptimize(p); }));
    while (ConstraintsProperty::isMakeNoteAndSaving) {
      const auto started = Clock::now();
      world.Step(1.0f / 60);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
      longest = std::max(longest, ms);
      total += ms;
      ++frames;
    }
  }
  if (ConstraintsProperty::CurrentNote->empty()) state.SkipWithError("the song gave no chart");
  // What the imports leave behind once their analyses ended: the chart, not the song's samples.
  // (The analysis thread frees them just after it reports done.)
  for (int frame = 0; frame < 10; ++frame) {
    world.Step(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  state.counters["rss_added_mb"] = ResidentMegabytes() - residentBefore;
  state.counters["longest_frame_ms"] = longest;
  state.counters["mean_frame_ms"] = frames ? total / frames : 0;
  state.counters["notes"] = static_cast<double>(ConstraintsProperty::CurrentNote->size());
}
BENCHMARK(BM_FramesWhileChartingAFourMinuteSong)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
