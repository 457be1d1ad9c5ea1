// Decoding a four-minute song on the SDL2_mixer device (dummy driver, 44.1 kHz): how long
// the frame that asks for it spends in LoadClip, and how long until the clip is Loaded, for
// a song at the card's rate and one that must be resampled.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <thread>

#include "backends/sdl/SdlMixerAudioDevice.h"
#include "tests/support/ToneAudio.h"

namespace trilane {
namespace {

SdlMixerAudioDevice& Device() {
  static std::unique_ptr<SdlMixerAudioDevice> device = [] {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto opened = SdlMixerAudioDevice::Open();
    if (!opened) {
      std::fprintf(stderr, "bench_audio: %s\n", opened.error().c_str());
      std::exit(1);
    }
    return std::move(opened).value();
  }();
  return *device;
}

const std::vector<uint8_t>& FourMinuteSong(int rate) {  // stereo, 128 kbit/s
  static std::map<int, std::vector<uint8_t>> songs;
  auto [it, added] = songs.try_emplace(rate);
  if (added) it->second = test_support::ToneMp3({.seconds = 240, .rate = rate});
  return it->second;
}

void WaitUntilDecoded(SdlMixerAudioDevice& device, AudioClipId clip) {
  while (device.ClipState(clip) == AudioLoadState::Loading) std::this_thread::yield();
}

// Starts decoding a fresh copy of the song; making the copy is not timed.
AudioClipId StartLoad(benchmark::State& state, SdlMixerAudioDevice& device, int rate = 44100) {
  state.PauseTiming();
  std::vector<uint8_t> bytes = FourMinuteSong(rate);
  state.ResumeTiming();
  return device.LoadClip(std::move(bytes), "song.mp3");
}

// Waits for the clip, checks it decoded and releases it, untimed.
void FinishLoad(benchmark::State& state, SdlMixerAudioDevice& device, AudioClipId clip) {
  state.PauseTiming();
  WaitUntilDecoded(device, clip);
  if (device.ClipState(clip) != AudioLoadState::Loaded) state.SkipWithError(device.ClipError(clip).c_str());
  device.ReleaseClip(clip);
  state.ResumeTiming();
}

void BM_LoadToLoaded(benchmark::State& state) {
  SdlMixerAudioDevice& device = Device();
  for (auto _ : state) {
    const AudioClipId clip = StartLoad(state, device, static_cast<int>(state.range(0)));
    WaitUntilDecoded(device, clip);
    FinishLoad(state, device, clip);
  }
}
BENCHMARK(BM_LoadToLoaded)->ArgName("rate")->Arg(44100)->Arg(48000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The part of the decode that a frame pays for.
void BM_LoadClipCall(benchmark::State& state) {
  SdlMixerAudioDevice& device = Device();
  for (auto _ : state) FinishLoad(state, device, StartLoad(state, device));
}
BENCHMARK(BM_LoadClipCall)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(10);

}  // namespace
}  // namespace trilane

BENCHMARK_MAIN();
