// A burst of button sounds on the real sound path (the curl file loader, the packaged MP3
// clicks, the SDL2_mixer device on its dummy driver): all three channels are playing a
// long sound and a fourth sound is asked for.
//  - BM_AskForAFourthSound: what the ask itself costs the frame it is made in;
//  - BM_FrameDroppingTheFourthSound: a whole frame in which the asked sound arrives,
//    finds every channel busy and is dropped (the ask of the next one included).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <thread>

#include "backends/curl/CurlHttpLoader.h"
#include "backends/desktop/DesktopApplicationFacts.h"
#include "backends/store/MemoryPreferenceStore.h"
#include "backends/sdl/SdlMixerAudioDevice.h"
#include "engine/AudioSource.h"
#include "engine/World.h"
#include "platform/Platform.h"
#include "scenes/ServiceObjects.h"
#include "services/SoundController.h"
#include "tests/support/ToneAudio.h"

namespace trilane {
namespace {

constexpr float kFrame = 1.0f / 60;

// The sound controller with its three channels each playing a minute-long tone.
class BusyChannels {
 public:
  BusyChannels() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto opened = SdlMixerAudioDevice::Open();
    if (!opened) {
      std::fprintf(stderr, "bench_services: %s\n", opened.error().c_str());
      std::exit(1);
    }
    device_ = std::move(opened).value();
    Platform p;
    p.prefs = &prefs_;
    p.loader = &loader_;
    p.app = &app_;
    p.audio = device_.get();
    installed_ = std::make_unique<ScopedPlatform>(p);
    world.Build([this] { BuildSoundController(world); });
    world.Step(kFrame);
    const std::vector<uint8_t> tone = test_support::ToneMp3({.seconds = 60});
    for (AudioSource* channel : SoundController::instance->channels()) {
      auto clip = AudioClip::Load(tone, "tone.mp3");
      while (clip->loadState() == AudioLoadState::Loading) std::this_thread::yield();
      channel->SetClip(clip);
      channel->Play();
    }
  }
  [[nodiscard]] bool AllBusy() const {
    for (AudioSource* channel : SoundController::instance->channels())
      if (!channel->isPlaying()) return false;
    return true;
  }


 private:
  MemoryPreferenceStore prefs_;
  CurlHttpLoader loader_;
  DesktopApplicationFacts app_{"/tmp", DesktopApplicationFacts::DefaultAssetsFolder(),
                               DesktopApplicationFacts::kDefaultContentUrl};
  std::unique_ptr<SdlMixerAudioDevice> device_;
  std::unique_ptr<ScopedPlatform> installed_;

 public:
  World world;  // last: gone before the device its channels play on
};

void BM_AskForAFourthSound(benchmark::State& state) {
  BusyChannels busy;
  int asked = 0;
  for (auto _ : state) {
    SoundController::Play(SoundKey::BTN_CLICK);
    if (++asked % 64 == 0) {  // let the asked sounds arrive and be dropped, untimed
      state.PauseTiming();
      for (int i = 0; i < 10; ++i) busy.world.Step(kFrame);
      state.ResumeTiming();
    }
  }
  if (!busy.AllBusy()) state.SkipWithError("a channel stopped");
}
BENCHMARK(BM_AskForAFourthSound)->Unit(benchmark::kMicrosecond);

void BM_FrameDroppingTheFourthSound(benchmark::State& state) {
  BusyChannels busy;
  for (auto _ : state) {
    SoundController::Play(SoundKey::BTN_CLICK1);
    busy.world.Step(kFrame);
  }
  if (!busy.AllBusy()) state.SkipWithError("a channel stopped");
}
BENCHMARK(BM_FrameDroppingTheFourthSound)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trilane

BENCHMARK_MAIN();
