/*
 * Runs a whole game from parsed options: the script, the display and the catalogue are checked
 * first, then the outputs, the World and a frame runner are opened and the game starts. The same
 * FrameRunner interface serves the free-play loop and the scripted player, so both work with or
 * without a window. The camera effects owned by the outputs are shared by the frames and the
 * screenshots.
 */
#include "app/GameCommand.h"

#include <iostream>
#include <memory>

#include "app/CloseGame.h"
#include "app/GameOutputs.h"
#include "app/HeadlessFrames.h"
#include "app/PackagedCatalogue.h"
#include "app/Screenshot.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "app/TerminationSignals.h"
#include "app/WindowFrames.h"
#include "app/OptionChecks.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/InputRecorder.h"
#include "engine/World.h"
#include "render/Renderer.h"
#include "scenes/GameScenes.h"

namespace trilane {

namespace {

// A person plays (or, headless, nobody does) until the game is closed or --frames pass.
int PlayFreely(const GameOptions& options, World& world, FrameRunner& frames, SdlCameraEffects& effects) {
  InputRecorder input;
  for (;;) {
    if (!frames.RunFrame(input)) break;
    const int64_t frame = world.time().frameCount;
    // Tested after the frame against the World's own count, so with --frames 3 the loop ends once
    // that count reads 3.
    if (options.frames > 0 && frame >= options.frames) break;
  }
  int code = 0;
  // The picture comes before CloseGame, whose pause and quit messages could change what is shown.
  // A failed write changes only the exit code: the game still closes.
  if (!options.screenshot.empty()) {
    if (Status saved = WriteScreenshot(world, effects, options.screenshot); !saved) {
      std::cerr << "trilane: " << saved.error() << "\n";
      code = 1;
    }
  }
  CloseGame(world);
  return code;
}

// The screen options are applied here for a headless run, while a window receives them in its
// Open, the one step that can fail.
Result<std::unique_ptr<FrameRunner>> OpenFrames(World& world, const std::function<bool()>& workInFlight, bool headless,
                                                const GameOptions& options, SdlCameraEffects& effects) {
  if (headless) {
    options.screen.ApplyTo(world);
    return std::unique_ptr<FrameRunner>(
        std::make_unique<HeadlessFrames>(world, workInFlight, effects));
  }
  auto window = WindowFrames::Open(world, options.software, options.screen, effects);
  if (!window) return Result<std::unique_ptr<FrameRunner>>::Failure(window.error());
  return std::unique_ptr<FrameRunner>(std::move(window).value());
}

}  // namespace

void AddGameOptions(CLI::App& app, GameOptions& options) {
  app.add_option("--script", options.script, "Play the game from its boot through this script of a player's steps")
      ->check(ReadableFile());
}

int RunGame(const GameOptions& options, const std::function<bool()>& workInFlight, bool headless) {
  Script script;
  // The script is read and checked before any window or device is opened, so a bad one costs
  // nothing but the message.
  if (!options.script.empty()) {
    Result<Script> read = Script::Read(options.script);
    Status checked = read ? ScriptPlayer::Check(read.value()) : Status::Failure(read.error());
    if (!checked) {
      std::cerr << "trilane: " << checked.error() << "\n";
      return 2;
    }
    script = std::move(read).value();
  } else if (headless && options.frames <= 0) {
    std::cerr << "trilane: a headless game needs --script FILE or --frames N\n";
    return 1;
  }
  if (!headless && !SdlWindow::DisplayAvailable()) {
    std::cerr << "no display: run with --headless or set DISPLAY\n";
    return 2;
  }
  Result<std::string> catalogue = OfficialCatalogueText(options.cataloguePath, options.assetsDir);
  if (!catalogue) {
    std::cerr << "trilane: " << catalogue.error() << "\n";
    return 1;
  }
  InstallTerminationHandlers();
  GameOutputs outputs(headless);
  // Locals are destroyed in reverse order: the frame runner first, then the World, and the outputs
  // they use last.
  World world;
  world.random().Seed(options.seed);
  auto frames = OpenFrames(world, workInFlight, headless, options, outputs.effects());
  if (!frames) {
    std::cerr << "trilane: " << frames.error() << "\n";
    return 2;
  }
  if (options.aroundFrames) {
    std::unique_ptr<FrameRunner>& runner = frames.value();
    // The wrapper takes ownership of the runner and then its place, so the calls below all go
    // through the wrapper.
    runner = options.aroundFrames(world, std::move(runner));
  }
  StartGame(world, std::move(catalogue).value());
  const int code = options.script.empty() ? PlayFreely(options, world, *frames.value(), outputs.effects())
                                          : ScriptPlayer(world, *frames.value(), std::cout, [&](const std::string& path) {
                                              return WriteScreenshot(world, outputs.effects(), path);
                                            }).Play(script);
  // HeadlessFrames keeps the base class's empty summary, which skips this line.
  if (options.frameStats && !frames.value()->StatsSummary().empty())
    std::cout << "trilane: " << frames.value()->StatsSummary() << "\n";
  return code;
}

}  // namespace trilane
