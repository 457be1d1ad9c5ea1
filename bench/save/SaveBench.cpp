// The save record at the size of a big library, 1,000 songs of 500 notes: our codec, and
// the .NET runtime's binary formatter on the same record in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>

#include "backends/nrbf/NrbfSerializer.h"
#include "tests/save/MonoOracle.h"

namespace trilane {
namespace {

// Multiplies out to 500,000 notes. BM_VersusMono passes both numbers to the oracle as arguments,
// so a change here resizes both sides together.
constexpr int kSongs = 1000;
constexpr int kNotes = 500;

// The same record the oracle's bench builds.
const StoredSongsNotes& BigRecord() {
  // Built once, on the first call, and shared by reference afterwards. Note i appears at 0.37 * i
  // seconds, so the last note of a song, i = 499, sits at 184.63.
  static const StoredSongsNotes record = [] {
    SongsNotes songs;
    for (int s = 0; s < kSongs; ++s) {
      std::vector<NoteData>& list = songs["/storage/emulated/0/Music/song " + std::to_string(s) + ".mp3"];
      for (int i = 0; i < kNotes; ++i) list.push_back(NoteData{0.37f * static_cast<float>(i), i, 0, 0, 0, false, false, i});
    }
    return StoredSongsNotes(std::move(songs));
  }();
  return record;
}

void BM_Save(benchmark::State& state) {
  const NrbfSerializer serializer;
  std::size_t bytes = 0;
  for (auto _ : state) {
    Result<std::string> out = serializer.Serialize(BigRecord());
    bytes = out.value().size();
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
  const NrbfSerializer serializer;
  // Serialized once before the loop, so the timed part is Deserialize alone.
  const std::string bytes = serializer.Serialize(BigRecord()).value();
  for (auto _ : state) benchmark::DoNotOptimize(serializer.Deserialize(bytes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

// Reads the clock once before and once after all the rounds, then divides: 3 rounds taking 900 ms
// together give 300. The steady clock keeps system time changes out of the result; rounds must not
// be zero.
double MeanMilliseconds(int rounds, const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / rounds;
}

// One pass that times both codecs and reports how many times faster ours is.
void BM_VersusMono(benchmark::State& state) {
  constexpr int kRounds = 3;
  const auto source = std::filesystem::path(__FILE__).parent_path() / "../../tests/save/SaveOracle.cs";
  const auto folder = std::filesystem::temp_directory_path() / "trilane-bench-oracle";
  const Result<test_support::MonoOracle> oracle = test_support::MonoOracle::Build(source.string(), folder.string());
  if (!oracle) {
    state.SkipWithError(oracle.error().c_str());
    return;
  }
  const NrbfSerializer serializer;
  for (auto _ : state) {
    const Result<std::string> mono =
        oracle.value().Run({"bench", std::to_string(kSongs), std::to_string(kNotes), std::to_string(kRounds)});
    if (!mono) {
      state.SkipWithError(mono.error().c_str());
      return;
    }
    double monoSave = 0, monoLoad = 0;
    // Expects two whitespace-separated numbers, the save time before the load time.
    std::istringstream(mono.value()) >> monoSave >> monoLoad;
    std::string bytes;
    // Has to run before the load measurement, because it fills the bytes that Deserialize then
    // reads.
    const double save = MeanMilliseconds(kRounds, [&] { bytes = serializer.Serialize(BigRecord()).value(); });
    const double load = MeanMilliseconds(kRounds, [&] { benchmark::DoNotOptimize(serializer.Deserialize(bytes)); });
    state.counters["ours_save_ms"] = save;
    state.counters["ours_load_ms"] = load;
    state.counters["mono_save_ms"] = monoSave;
    state.counters["mono_load_ms"] = monoLoad;
    // A ratio above 1 means ours is faster. With Mono at 900 and 100 ms against our 300 and 100,
    // saving gives 3 and loading 1, while the combined ratio is 1000 / 400 = 2.5: it weighs by
    // time and is not the average of the two.
    state.counters["save_x_faster"] = monoSave / save;
    state.counters["load_x_faster"] = monoLoad / load;
    state.counters["both_x_faster"] = (monoSave + monoLoad) / (save + load);
  }
}
// One iteration is enough because the body already averages kRounds rounds for each codec.
BENCHMARK(BM_VersusMono)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trilane

BENCHMARK_MAIN();
