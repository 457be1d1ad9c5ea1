#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "analysis/BackgroundOnsetAnalysis.h"
#include "analysis/RealFft.h"
#include "analysis/FluxOnsetDetector.h"

using namespace trilane;

namespace {

// A minute of decaying tones struck four times a second, with a little noise between them.
DecodedAudio Strikes(int sampleRate, double seconds) {
  DecodedAudio audio;
  audio.sampleRate = sampleRate;
  audio.samples.resize(static_cast<std::size_t>(seconds * sampleRate));
  unsigned noise = 1;
  for (std::size_t i = 0; i < audio.samples.size(); ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    const double sinceStrike = std::fmod(t, 0.25);
    noise = noise * 1664525u + 1013904223u;
    audio.samples[i] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 440 * t) * std::exp(-sinceStrike * 12) +
                                          0.001 * (static_cast<double>(noise) / 4294967296.0 - 0.5));
  }
  return audio;
}

void BM_RealFftMagnitudes2048(benchmark::State& state) {
  RealFft fft(2048);
  std::vector<float> input(2048), output(1025);
  for (int i = 0; i < 2048; ++i) input[i] = std::sin(i * 0.1f);
  for (auto _ : state) {
    fft.Magnitudes(input.data(), output.data());
    benchmark::DoNotOptimize(output.data());
  }
}
BENCHMARK(BM_RealFftMagnitudes2048);

// Reported per second of audio analysed.
void BM_DetectMinute(benchmark::State& state) {
  const DecodedAudio audio = Strikes(44100, 60);
  const FluxOnsetDetector detector(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(detector.Detect(audio));
  state.counters["audio_s_per_s"] = benchmark::Counter(60.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DetectMinute)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the game thread pays each frame while a song is analysed: one look at the done flag
// and the progress.
void BM_PollRunningAnalysis(benchmark::State& state) {
  const auto audio = std::make_shared<const DecodedAudio>(Strikes(44100, 600));
  BackgroundOnsetAnalysis analysis;
  std::shared_ptr<const OnsetAnalysisResult> result = analysis.Analyze(audio, 5.0f);
  for (auto _ : state) {
    if (result->IsDone()) result = analysis.Analyze(audio, 5.0f);
    benchmark::DoNotOptimize(result->Progress());
  }
}
BENCHMARK(BM_PollRunningAnalysis);

}  // namespace

BENCHMARK_MAIN();
