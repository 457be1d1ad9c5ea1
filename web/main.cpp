// The game in a browser. The page starts it with the options its address asks for
// (`index.html?script=NAME&seed=N&ads=never`); the game runs on a thread of its own, so
// its frame loop never holds up the page.
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/AdsOption.h"
#include "app/BackgroundFrames.h"
#include "app/GameCommand.h"
#include "app/OptionChecks.h"
#include "backends/web/WebDataFolder.h"
#include "backends/web/WebPageVisibility.h"
#include "backends/web/WebPlatform.h"
#include "engine/Log.h"
#include "web/PageFrames.h"
#include "web/StorageNoticeFrames.h"

namespace {

// The data is stored in the browser before the page hears that the run ended. The page
// answers within its own limit, a little shorter, stored or not.
constexpr std::chrono::seconds kStoreLimit{40};

// What the page reads as the end of a run: the exit code a desktop run would give.
int Done(int code) {
  std::cout << "done " << code << std::endl;
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Trilane in the browser", "trilane"};
  trilane::WebOptions web;
  app.add_option("--content-url", web.contentUrl, "Base URL of the content server (the page's own folder)")->required();
  trilane::AddAdsOption(app, web.adFill);
  bool headless = false;
  app.add_flag("--headless", headless, "No canvas and no audio: frames at 60 per game second");
  trilane::GameOptions game;
  trilane::AddGameOptions(app, game);
  app.add_option("--seed", game.seed, "Seed of the game's random draws");
  app.add_flag("--frame-stats", game.frameStats, "Print at the end how long the canvas's frames took");
  if (const std::optional<int> exitCode = trilane::ParseCommandLine(app, argc, argv)) return Done(*exitCode);
  trilane::ConsoleLogSink logSink("");
  trilane::Log::SetSink(&logSink);
  struct RestoreDefaultLog {
    ~RestoreDefaultLog() { trilane::Log::SetSink(nullptr); }
  } restoreDefaultLog;

  auto backends = trilane::WebPlatform::Create(web);
  if (!backends) {
    std::cerr << "trilane: " << backends.error() << "\n";
    return Done(1);
  }
  backends.value()->InstallInto(trilane::GetPlatform());
  game.assetsDir = backends.value()->app().assetsFolder();
  // Once the run's window and outputs are in place: the phone vibrates for the selection tick,
  // the page going to the background is the app being paused (the game saves, and the page
  // stores what it wrote), and a browser that stops storing it is told to the player. On the
  // canvas, the frames draw with its WebGL context and keep clear of the phone's insets.
  game.aroundFrames = [&backends, headless](trilane::World& world, std::unique_ptr<trilane::FrameRunner> frames) {
    if (!headless) backends.value()->InstallHapticsInto(trilane::GetPlatform());
    auto paused = std::make_unique<trilane::BackgroundFrames>(world, std::move(frames), &trilane::WebPageVisibility::Hidden,
                                                             &trilane::WebDataFolder::RequestPersist);
    auto told = std::unique_ptr<trilane::FrameRunner>(std::make_unique<trilane::StorageNoticeFrames>(std::move(paused)));
    if (headless) return told;
    return std::unique_ptr<trilane::FrameRunner>(std::make_unique<trilane::PageFrames>(world, std::move(told)));
  };
  const int code = trilane::RunGame(game, [&backends] { return backends.value()->WorkInFlight(); }, headless);
  if (!trilane::WebDataFolder::PersistAndWait(kStoreLimit)) trilane::Log::Error("The data could not be stored in the browser");
  return Done(code);
}
