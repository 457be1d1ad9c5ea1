#include "app/WindowCommand.h"

#include <SDL2/SDL.h>

#include <iostream>
#include <limits>
#include <memory>

#include "app/OptionChecks.h"
#include "backends/FramePacer.h"
#include "backends/SdlEventPump.h"
#include "backends/SdlMixerAudioDevice.h"
#include "backends/SdlWindow.h"
#include "backends/SteeringKeys.h"
#include "core/ConstraintsProperty.h"
#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "engine/NullAudioDevice.h"
#include "engine/World.h"
#include "gameplay/AutoPlayer.h"
#include "platform/Platform.h"
#include "render/OffscreenTarget.h"
#include "render/Renderer.h"
#include "render/SdlCameraEffects.h"
#include "scenes/LevelScenes.h"

namespace trilane {
namespace {

constexpr char kNoDisplay[] = "no display: run with --headless or set DISPLAY";
constexpr float kHeadlessFrame = 1.0f / 60;

void StartLevel(World& world) {
  BuildGlobalData(world);
  RegisterLevelScenes(world.scenes());
  world.scenes().LoadScene(ConstraintsProperty::isSlashGame ? kSceneGamePlaySlash : kSceneGamePlayArcher);
}

// Draws the World as it is now into a portrait picture of the canvas's full size.
int SaveScreenshot(World& world, SdlCameraEffects& effects, const std::string& path) {
  auto target = OffscreenTarget::Create(Renderer::kCanvasWidth, Renderer::kCanvasHeight);
  if (!target) {
    std::cerr << "trilane: " << target.error() << "\n";
    return 1;
  }
  Renderer renderer(target.value()->renderer());
  renderer.SetCameraEffects(&effects);
  renderer.Render(world);
  if (Status saved = target.value()->SavePng(path); !saved) {
    std::cerr << "trilane: " << saved.error() << "\n";
    return 1;
  }
  std::cout << "trilane: frame " << world.time().frameCount << " written to " << path << "\n";
  return 0;
}

int RunHeadless(const LevelWindowOptions& options, bool autoplay, World& world, SdlCameraEffects& effects) {
  if (options.frames <= 0) {
    std::cerr << "trilane: a headless window run needs --frames N (with --screenshot FILE.png to keep one)\n";
    return 1;
  }
  world.screen().width = Renderer::kCanvasWidth;
  world.screen().height = Renderer::kCanvasHeight;
  StartLevel(world);
  if (autoplay) {
    AutoPlayer bot(world, {});
    InputRecorder input;
    while (world.time().frameCount < options.frames) {
      bot.Act(input);
      world.SetInput(input.TakeFrame());
      world.Step(kHeadlessFrame);
    }
  } else {
    HeadlessDriver driver(world, kHeadlessFrame);
    for (int frame : options.taps) driver.TapAt(frame, {Renderer::kCanvasWidth / 2.0f, Renderer::kCanvasHeight / 2.0f});
    driver.Run(options.frames - static_cast<int>(world.time().frameCount));
  }
  effects.Advance(kHeadlessFrame * static_cast<float>(options.frames));
  return options.screenshot.empty() ? 0 : SaveScreenshot(world, effects, options.screenshot);
}

// The sound card for a window; a headless run, or a machine without usable sound output,
// plays on the silent device.
std::unique_ptr<AudioDevice> OpenAudio(bool headless) {
  if (headless) return std::make_unique<NullAudioDevice>();
  auto card = SdlMixerAudioDevice::Open();
  if (card) return std::move(card.value());
  Log::Warning("The level plays without sound: " + card.error());
  return std::make_unique<NullAudioDevice>();
}

// Sleeps most of the wait and spins the last millisecond, so frames start on time.
void WaitPrecisely(double seconds) {
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const Uint64 until = SDL_GetPerformanceCounter() + static_cast<Uint64>(seconds * static_cast<double>(frequency));
  if (seconds > 0.002) SDL_Delay(static_cast<Uint32>((seconds - 0.0015) * 1000));
  while (SDL_GetPerformanceCounter() < until) {
  }
}

int RunWindowed(const LevelWindowOptions& options, bool autoplay, World& world, SdlCameraEffects& effects) {
  WindowOptions windowOptions;
  windowOptions.software = options.software;
  auto window = SdlWindow::Open(windowOptions);
  if (!window) {
    std::cerr << "trilane: " << window.error() << "\n";
    return 2;
  }
  SdlWindow& w = *window.value();
  Renderer renderer(w.renderer());
  renderer.SetCameraEffects(&effects);
  SdlEventPump pump;
  InputRecorder recorder;
  SteeringKeys steering;
  FramePacer pacer(60);
  AutoPlayer bot(world, {});
  world.screen().refreshRate = w.RefreshRate();
  StartLevel(world);
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  bool awake = false;
  for (;;) {
    int width = 0, height = 0;
    w.GetSize(width, height);
    world.screen().width = width;
    world.screen().height = height;
    const bool slash = world.scenes().activeSceneName() == kSceneGamePlaySlash;
    const WindowEvents events = pump.Pump(recorder, width, height, slash ? &steering : nullptr);
    if (events.quit) {
      world.SendApplicationQuit();
      break;
    }
    if (events.minimized) world.SendApplicationPause(true);
    if (events.restored) world.SendApplicationPause(false);
    if (autoplay) bot.Act(recorder);
    world.SetInput(recorder.TakeFrame());
    const Uint64 now = SDL_GetPerformanceCounter();
    world.Step(static_cast<float>(static_cast<double>(now - last) / frequency));
    last = now;
    if (world.quitRequested()) {
      world.SendApplicationQuit();
      break;
    }
    if (world.screen().neverSleep != awake) SdlWindow::KeepAwake(awake = world.screen().neverSleep);
    renderer.Render(world);
    w.Present();
    const int64_t frame = world.time().frameCount;
    if (!options.screenshot.empty() && frame >= options.frames) return SaveScreenshot(world, effects, options.screenshot);
    if (options.frames > 0 && frame >= options.frames) break;
    pacer.SetRate(world.screen().targetFrameRate > 0 ? world.screen().targetFrameRate : world.screen().refreshRate);
    WaitPrecisely(pacer.WaitAfterFrame(static_cast<double>(SDL_GetPerformanceCounter()) / frequency));
  }
  return 0;
}

}  // namespace

void AddLevelWindowOptions(CLI::App& app, LevelWindowOptions& options) {
  app.add_option("--screenshot", options.screenshot, "Write frame --frames to this PNG file and stop");
  app.add_option("--frames", options.frames, "Stop after this many frames")
      ->check(WholeNumberBetween(1, std::numeric_limits<int>::max()));
  app.add_option("--tap", options.taps, "Frames at which a tap lands in the middle of the screen (repeatable)")
      ->check(WholeNumberBetween(1, std::numeric_limits<int>::max()));
  app.add_flag("--software", options.software, "Draw with the software renderer");
}

int RunLevelWindow(const LevelCommandOptions& level, const LevelWindowOptions& options, bool headless) {
  if (!headless && !SdlWindow::DisplayAvailable()) {
    std::cerr << kNoDisplay << "\n";
    return 2;
  }
  if (!options.screenshot.empty() && options.frames <= 0) {
    std::cerr << "trilane: --screenshot needs --frames N (the frame to keep)\n";
    return 1;
  }
  if (Status used = UseChartFile(level); !used) {
    std::cerr << "trilane: " << used.error() << "\n";
    return 1;
  }
  std::unique_ptr<AudioDevice> audio = OpenAudio(headless);
  SdlCameraEffects effects;
  Platform& platform = GetPlatform();
  platform.audio = audio.get();
  platform.cameraEffects = &effects;
  int code = 0;
  {
    World world;
    world.random().Seed(level.seed);  // the same draws as the level's result run with these options
    code = headless ? RunHeadless(options, level.autoplay, world, effects)
                    : RunWindowed(options, level.autoplay, world, effects);
  }
  platform.audio = nullptr;
  platform.cameraEffects = nullptr;
  return code;
}

}  // namespace trilane
