/*
 * Runs a single level without the loading scene, either in a window or headless in steps of a
 * sixtieth of a second, and can keep one frame as a PNG. RunLevelWindow checks the options, takes
 * the chart, creates the outputs and a seeded World, and passes them to one of the two runs. Both
 * runs give the World its screen before StartLevel loads the scene, then step it until the frame
 * limit, and a windowed run also ends when the game is closed. The exit code is 0 for a finished
 * run, 1 for a bad option or a failed file or drawing target, and 2 when no window can be had.
 */
#include "app/WindowCommand.h"

#include <SDL2/SDL.h>

#include <iostream>
#include <limits>
#include <memory>

#include "app/CloseGame.h"
#include "app/GameOutputs.h"
#include "app/Screenshot.h"
#include "app/TerminationSignals.h"
#include "app/WindowFrames.h"
#include "app/OptionChecks.h"
#include "app/FrameStats.h"
#include "backends/sdl/SdlWindow.h"
#include "core/ConstraintsProperty.h"
#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "gameplay/AutoPlayer.h"
#include "render/OffscreenTarget.h"
#include "render/Renderer.h"
#include "render/SdlCameraEffects.h"
#include "scenes/AdsManagerObject.h"
#include "scenes/LevelScenes.h"
#include "scenes/ServiceObjects.h"

namespace trilane {
namespace {

constexpr char kNoDisplay[] = "no display: run with --headless or set DISPLAY";
constexpr float kHeadlessFrame = 1.0f / 60;

// Straight into a level: the data and the services the level and its panels use, which a
// launch makes in the loading scene.
void StartLevel(World& world) {
  BuildGlobalData(world);
  BuildSoundController(world);
  BuildAdsManager(world);
  // The scenes are registered first, so that LoadScene can find the one it is given by name.
  RegisterLevelScenes(world.scenes());
  // The mode comes from a global flag, which has to be set before StartLevel is called.
  world.scenes().LoadScene(ConstraintsProperty::isSlashGame ? kSceneGamePlaySlash : kSceneGamePlayArcher);
}

int SaveScreenshot(World& world, SdlCameraEffects& effects, const std::string& path) {
  if (Status saved = WriteScreenshot(world, effects, path); !saved) {
    std::cerr << "trilane: " << saved.error() << "\n";
    return 1;
  }
  std::cout << "trilane: frame " << world.time().frameCount << " written to " << path << "\n";
  return 0;
}

// Only the difference between two calls means anything, as the counter's starting point is
// arbitrary.
double SecondsNow() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// With --frame-stats every headless frame is also drawn, at the canvas's full size, so the
// figures are those of a frame a player would see.
int RunHeadless(const LevelWindowOptions& options, bool autoplay, World& world, SdlCameraEffects& effects) {
  // The frame count is the only thing that ends the headless loop, so a run without one is
  // refused.
  if (options.frames <= 0) {
    std::cerr << "trilane: a headless window run needs --frames N (with --screenshot FILE.png to keep one)\n";
    return 1;
  }
  options.screen.ApplyTo(world);
  StartLevel(world);
  // Declared before the renderer that draws into it, so the renderer is destroyed first.
  std::unique_ptr<OffscreenTarget> target;
  std::unique_ptr<Renderer> renderer;
  if (options.frameStats) {
    auto created = OffscreenTarget::Create(options.screen.width, options.screen.height);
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
  // On a 1080 x 1920 screen each tap lands at 540, 960.
  for (int frame : options.taps) driver.TapAt(frame, {options.screen.width / 2.0f, options.screen.height / 2.0f});
  InputRecorder input;
  while (world.time().frameCount < options.frames) {
    // The time covers the step and the drawing. Nothing waits between frames, so the run goes as
    // fast as the work allows.
    const double start = SecondsNow();
    if (autoplay) {
      // The bot's input has to be in the World before the step that uses it, so this branch steps
      // the World itself.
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
  // The camera effects get the time of the whole run in one call, ahead of the screenshot that is
  // handed them: 120 frames make 2 seconds.
  effects.Advance(kHeadlessFrame * static_cast<float>(options.frames));
  return options.screenshot.empty() ? 0 : SaveScreenshot(world, effects, options.screenshot);
}

int RunWindowed(const LevelWindowOptions& options, bool autoplay, World& world, SdlCameraEffects& effects) {
  // Opening the window sets the World's screen size, so it comes before StartLevel.
  auto frames = WindowFrames::Open(world, options.software, options.screen, effects);
  if (!frames) {
    std::cerr << "trilane: " << frames.error() << "\n";
    return 2;
  }
  InputRecorder recorder;
  AutoPlayer bot(world, {});
  StartLevel(world);
  // The destructor prints on every way out, after a screenshot has been saved too. It is declared
  // after the frames it refers to and so runs while they still exist.
  struct PrintStats {  // whichever way the loop ends
    const FrameRunner& frames;
    bool wanted;
    ~PrintStats() {
      if (wanted) std::cout << "trilane: " << frames.StatsSummary() << "\n";
    }
  } printStats{*frames.value(), options.frameStats};
  for (;;) {
    // The bot writes into the same recorder that RunFrame adds the window's events to and then
    // empties into the World.
    if (autoplay) bot.Act(recorder);
    // False means the window was closed, a termination signal came or the game asked to quit. Only
    // this way out goes through CloseGame; reaching the frame limit does not.
    if (!frames.value()->RunFrame(recorder)) {
      CloseGame(world);
      break;
    }
    const int64_t frame = world.time().frameCount;
    // Tested before the plain frame limit, which would otherwise end the run with no picture.
    // RunLevelWindow has made sure that a screenshot comes with a frame count.
    if (!options.screenshot.empty() && frame >= options.frames) return SaveScreenshot(world, effects, options.screenshot);
    if (options.frames > 0 && frame >= options.frames) break;
  }
  return 0;
}

}  // namespace

void AddLevelWindowOptions(CLI::App& app, LevelWindowOptions& options) {
  app.add_option("--screenshot", options.screenshot, "Write frame --frames to this PNG file and stop")
      ->check(WritableFile());
  // Zero is refused on the command line, so a value of 0 still tells that the option was not
  // given.
  app.add_option("--frames", options.frames, "Stop after this many frames")
      ->check(WholeNumberBetween(1, std::numeric_limits<int>::max()));
  app.add_option("--tap", options.taps, "Frames at which a tap lands in the middle of the screen (repeatable)")
      ->check(WholeNumberBetween(1, std::numeric_limits<int>::max()));
  app.add_flag("--software", options.software, "Draw with the software renderer");
  app.add_flag("--frame-stats", options.frameStats,
               "At exit, print the 50th, 95th and 99th percentile and the longest frame's work and the renderer");
  AddScreenOptions(app, options.screen);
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
  // The chart is taken before any output or window exists, so a bad file ends the run with just
  // its message.
  if (Status used = UseChartFile(level); !used) {
    std::cerr << "trilane: " << used.error() << "\n";
    return 1;
  }
  InstallTerminationHandlers();
  // Declared before the World, so the World is destroyed first and the effects outlast whatever
  // uses them.
  GameOutputs outputs(headless);
  World world;
  world.random().Seed(level.seed);  // the same draws as the level's result run with these options
  return headless ? RunHeadless(options, level.autoplay, world, outputs.effects())
                  : RunWindowed(options, level.autoplay, world, outputs.effects());
}

}  // namespace trilane
