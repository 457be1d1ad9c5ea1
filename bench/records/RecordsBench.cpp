// Costs of the preference store, chart reading and the title cutter, as the game pays them.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "backends/store/SqlitePreferenceStore.h"
#include "core/ConstraintsProperty.h"
#include "core/SongJson.h"
#include "engine/Log.h"

namespace trilane {
namespace {

std::string StorePath() {
  const auto folder = std::filesystem::temp_directory_path() / "trilane-bench-prefs";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return (folder / "preferences.db").string();
}

// One durable write: committed and synced before the call returns.
void BM_PreferenceSetInt(benchmark::State& state) {
  auto store = SqlitePreferenceStore::Open(StorePath());
  int value = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.value()->SetInt("PlayerCurrency", ++value).ok());
}
BENCHMARK(BM_PreferenceSetInt)->Unit(benchmark::kMicrosecond);

// A write while another program holds the file for writing: kept in memory at once, with
// one failed try at the file, instead of a wait for the other program.
void BM_PreferenceSetIntWhileTheFileIsHeld(benchmark::State& state) {
  const std::string path = StorePath();
  auto store = SqlitePreferenceStore::Open(path);
  sqlite3* holder = nullptr;
  sqlite3_open(path.c_str(), &holder);
  sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  ScopedLogCapture quiet;
  int value = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.value()->SetInt("PlayerCurrency", ++value).ok());
  sqlite3_close(holder);
}
BENCHMARK(BM_PreferenceSetIntWhileTheFileIsHeld)->Unit(benchmark::kMicrosecond);

void BM_PreferenceGetString(benchmark::State& state) {
  auto store = SqlitePreferenceStore::Open(StorePath());
  for (int i = 0; i < 200; ++i) (void)store.value()->SetString("TypeSongsong" + std::to_string(i) + ".mp3", "Video");
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.value()->GetString("TypeSongsong" + std::to_string(++i % 200) + ".mp3"));
}
BENCHMARK(BM_PreferenceGetString)->Unit(benchmark::kMicrosecond);

std::string ChartText(int notes) {
  SongJson chart;
  for (int i = 0; i < notes; ++i) chart.noteDatas.push_back({0.37f * static_cast<float>(i), i, 0.1f, i % 3, i, false, false, i});
  return chart.ToText().value();
}

// A three-minute song at a dense three notes a second is about 540 notes.
void BM_ChartRead(benchmark::State& state) {
  const std::string text = ChartText(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(SongJson::FromText(text).ok());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ChartRead)->Arg(540)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_FileNameToTitle(benchmark::State& state) {
  const std::string name = "Très_Long-Nom,De_Chanson_Française_🎵_2024_(live).mp3";
  for (auto _ : state) benchmark::DoNotOptimize(ConstraintsProperty::FileNameToTitle(name, 29));
}
BENCHMARK(BM_FileNameToTitle);

}  // namespace
}  // namespace trilane

BENCHMARK_MAIN();
