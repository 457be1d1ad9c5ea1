#include "app/WindowCommand.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

#include "backends/FramePacer.h"
#include "backends/FrameStats.h"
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
  Renderer renderer(*target.value());
  renderer.SetCameraEffects(&effects);
  renderer.Render(world);
  if (Status saved = target.value()->SavePng(path); !saved) {
    std::cerr << "trilane: " << saved.error() << "\n";
    return 1;
  }
  std::cout << "trilane: frame " << world.time().frameCount << " written to " << path << "\n";
  return 0;
}

double SecondsNow() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// With --frame-stats every headless frame is also drawn, at the canvas's full size, so the
// figures are those of a frame a player would see.
int RunHeadless(const LevelWindowOptions& options, bool autoplay, World& world, SdlCameraEffects& effects) {
  if (options.frames <= 0) {
    std::cerr << "trilane: a headless window run needs --frames N (with --screenshot FILE.png to keep one)\n";
    return 1;
  }
  world.screen().width = Renderer::kCanvasWidth;
  world.screen().height = Renderer::kCanvasHeight;
  StartLevel(world);
  std::unique_ptr<OffscreenTarget> target;
  std::unique_ptr<Renderer> renderer;
  if (options.frameStats) {
    auto created = OffscreenTarget::Create(Renderer::kCanvasWidth, Renderer::kCanvasHeight);
    if (!created) {
      std::cerr << "trilane: " << created.error() << "\n";
      return 1;
    }
    target = std::move(created).value();
    renderer = std::make_unique<Renderer>(*target);
    renderer->SetCameraEffects(&effects);
  }
  FrameStats stats;
  AutoPlayer bot(world, {});
  HeadlessDriver driver(world, kHeadlessFrame);
  for (int frame : options.taps) driver.TapAt(frame, {Renderer::kCanvasWidth / 2.0f, Renderer::kCanvasHeight / 2.0f});
  InputRecorder input;
  while (world.time().frameCount < options.frames) {
    const double start = SecondsNow();
    if (autoplay) {
      bot.Act(input);
      world.SetInput(input.TakeFrame());
      world.Step(kHeadlessFrame);
    } else {
      driver.Run(1);
    }
    if (renderer) renderer->Render(world);
    stats.Record(SecondsNow() - start);
  }
  if (renderer) std::cout << "trilane: " << stats.Summary(renderer->name()) << "\n";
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

// Sleeps until the next frame is due: the thread gives the core back instead of spinning
// (the kernel wakes it within a fraction of a millisecond).
void WaitFor(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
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
  FrameStats stats;
  struct PrintStats {  // whichever way the loop ends
    const FrameStats& stats;
    const Renderer& renderer;
    bool wanted;
    ~PrintStats() {
      if (wanted) std::cout << "trilane: " << stats.Summary(renderer.name()) << "\n";
    }
  } printStats{stats, renderer, options.frameStats};
  double last = SecondsNow();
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
    const double now = SecondsNow();
    world.Step(static_cast<float>(now - last));
    last = now;
    if (world.quitRequested()) {
      world.SendApplicationQuit();
      break;
    }
    if (world.screen().neverSleep != awake) SdlWindow::KeepAwake(awake = world.screen().neverSleep);
    renderer.Render(world);
    w.Present();
    stats.Record(SecondsNow() - now);
    const int64_t frame = world.time().frameCount;
    if (!options.screenshot.empty() && frame >= options.frames) return SaveScreenshot(world, effects, options.screenshot);
    if (options.frames > 0 && frame >= options.frames) break;
    pacer.SetRate(world.screen().targetFrameRate > 0 ? world.screen().targetFrameRate : world.screen().refreshRate);
    WaitFor(pacer.WaitAfterFrame(SecondsNow()));
  }
  return 0;
}

}  // namespace

void AddLevelWindowOptions(CLI::App& app, LevelWindowOptions& options) {
  app.add_option("--screenshot", options.screenshot, "Write frame --frames to this PNG file and stop");
  app.add_option("--frames", options.frames, "Stop after this many frames");
  app.add_option("--tap", options.taps, "Frames at which a tap lands in the middle of the screen (repeatable)");
  app.add_flag("--software", options.software, "Draw with the software renderer");
  app.add_flag("--frame-stats", options.frameStats,
               "At exit, print the 50th, 95th and 99th percentile and the longest frame's work and the renderer");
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
    code = headless ? RunHeadless(options, level.autoplay, world, effects)
                    : RunWindowed(options, level.autoplay, world, effects);
  }
  platform.audio = nullptr;
  platform.cameraEffects = nullptr;
  return code;
}

}  // namespace trilane
