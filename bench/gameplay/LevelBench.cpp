// A whole level played headless by the autoplay bot, as `trilane --headless --autoplay`
// plays it: the SQLite preference store of a data folder, the null audio device, 60
// simulated frames per second. Reported: simulated frames per second of wall time and how
// many times faster than real time the level runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "backends/store/SqlitePreferenceStore.h"
#include "core/ConstraintsProperty.h"
#include "backends/null/NullAudioDevice.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "platform/Platform.h"
#include "scenes/LevelRun.h"

namespace trilane {
namespace {

constexpr float kSongSeconds = 180;

// About two notes a second for three minutes, with bursts, lane changes and pauses.
std::vector<NoteData> ThreeMinuteChart() {
  Random random(11);
  const float gaps[] = {0.05f, 0.1f, 0.2f, 0.25f, 0.3f, 0.4f, 0.5f, 0.6f, 0.8f, 1.0f};
  std::vector<NoteData> notes;
  for (float t = 1; t < kSongSeconds; t += gaps[random.Range(0, static_cast<int>(std::size(gaps)))])
    notes.push_back(NoteData{.timeAppear = t});
  return notes;
}

void BM_AutoplayLevel(benchmark::State& state, bool slash) {
  const auto folder = std::filesystem::temp_directory_path() / "trilane-bench-level";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  auto prefs = SqlitePreferenceStore::Open((folder / "preferences.db").string());
  NullAudioDevice audio;
  Platform platform;
  platform.prefs = prefs.value().get();
  platform.audio = &audio;
  ScopedPlatform installed(platform);
  const std::vector<NoteData> chart = ThreeMinuteChart();

  int64_t frames = 0;
  double simulated = 0;
  double wall = 0;
  for (auto _ : state) {
    LevelRun::UseChart("Bench", chart, slash, 1);
    World world;
    LevelRun run(world, {.autoplay = true});
    const auto start = std::chrono::steady_clock::now();
    Result<LevelResult> result = run.Play();
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!result || result.value().heartsLost != 0) state.SkipWithError("the bot did not play a perfect level");
    frames += world.time().frameCount;
    simulated += static_cast<double>(world.time().frameCount) * LevelRun::kFrameSeconds;
  }
  state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames) / wall);
  state.counters["x_realtime"] = benchmark::Counter(simulated / wall);
  std::filesystem::remove_all(folder);
}
BENCHMARK_CAPTURE(BM_AutoplayLevel, slash, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_AutoplayLevel, archer, false)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace trilane

BENCHMARK_MAIN();
