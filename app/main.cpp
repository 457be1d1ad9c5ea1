/*
 * Reads the command line and starts the one run it asks for: a listing, a song fetch, a level or
 * the whole game. The option groups are bound to local structs, and parsing fills them before
 * anything is decided. The checks after that go from the runs that need least to the full game,
 * and the first that fits returns its exit code, so their order settles what happens when several
 * are asked for. The effects list and the plain level result leave before the desktop backends are
 * created; the later runs work through the installed platform.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/AdsOption.h"
#include "app/FetchSongCommand.h"
#include "app/GameCommand.h"
#include "app/ImportOptions.h"
#include "app/LevelCommand.h"
#include "app/ListEffectsCommand.h"
#include "app/ListSongsCommand.h"
#include "app/MemoryLimits.h"
#include "app/ScratchDataFolder.h"
#include "app/ServiceOptions.h"
#include "app/WindowCommand.h"
#include "app/OptionChecks.h"
#include "backends/desktop/DesktopPlatform.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
  trilane::HandBigBlocksBackToTheSystem();
  CLI::App app{"Trilane: a three-lane rhythm action game", "trilane"};
  // The parser keeps references to these fields, so the structs have to live until parsing is
  // done. The values they hold now are the defaults.
  trilane::DesktopOptions desktop;
  app.add_option("--data-dir", desktop.dataDir,
                 "Folder of the player's data (default: $XDG_DATA_HOME/trilane, i.e. ~/.local/share/trilane)")
      ->check(trilane::NotEmpty("folder"));
  app.add_option("--content-url", desktop.contentUrl, "Base URL of the content server")->capture_default_str();
  app.add_option("--assets-dir", desktop.assetsDir, "Folder of the game's packaged data")
      ->check(trilane::NotEmpty("folder"))
      ->capture_default_str();
  trilane::AddAdsOption(app, desktop.adFill);
  trilane::AddImportOptions(app, desktop);
  bool headless = false;
  // The option itself is kept as well as its flag, because the song fetch command is given it.
  CLI::Option* headlessOption = app.add_flag("--headless", headless, "No window and no audio device");
  trilane::ListSongsOptions listSongs;
  trilane::AddListSongsOptions(app, listSongs);
  trilane::LevelCommandOptions level;
  trilane::AddLevelCommandOptions(app, level);
  trilane::LevelWindowOptions window;
  trilane::AddLevelWindowOptions(app, window);
  trilane::FetchSongCommand fetchSong(app, headlessOption);
  trilane::GameOptions game;
  trilane::AddGameOptions(app, game);
  trilane::ServiceOptions services;
  trilane::AddServiceOptions(app, desktop, services);
  bool listEffects = false;
  trilane::AddListEffectsOption(app, listEffects);
  std::string logFile;
  app.add_option("--log", logFile, "Also write the log to this file")->check(trilane::WritableFile());
  // Nothing above may act on an option's value, as the fields are filled only here. An exit code
  // means the run is already over.
  if (const std::optional<int> exitCode = trilane::ParseCommandLine(app, argc, argv)) return *exitCode;
  // Made after parsing, when the log file's name is known.
  trilane::ConsoleLogSink logSink(logFile);
  trilane::Log::SetSink(&logSink);
  // Declared after the sink, so it takes the sink out of the log before the sink is destroyed. The
  // backends, declared later still, are gone by then and could log to the end.
  struct RestoreDefaultLog {  // nothing logs into the sink after main has left
    ~RestoreDefaultLog() { trilane::Log::SetSink(nullptr); }
  } restoreDefaultLog;
  if (listEffects) return trilane::RunListEffects();

  // A headless level without pictures plays to its result and prints it; everything else
  // about a level (a window, or frames to draw) is the window run.
  const bool levelResultRun = level.requested() && headless && window.screenshot.empty() && window.frames == 0;
  // A headless run (a level, or the game from its boot) keeps its data in a folder of its
  // own unless it is given one; the inspection commands work on the player's data.
  trilane::ScratchDataFolder scratch;
  if (headless && desktop.dataDir.empty() && !listSongs.requested && !fetchSong.requested()) {
    // An empty path means the folder could not be made. Stopping here keeps the run from falling
    // back to the player's own data.
    if (scratch.path().empty()) {
      std::cerr << "trilane: cannot create a temporary data folder\n";
      return 1;
    }
    desktop.dataDir = scratch.path();
  }
  if (levelResultRun) return trilane::RunLevelCommand(level, desktop);

  // The platform gets plain pointers into this object, so it has to stay alive until the chosen
  // run has returned.
  auto backends = trilane::DesktopPlatform::Create(desktop);
  if (!backends) {
    std::cerr << "trilane: " << backends.error() << "\n";
    return 1;
  }
  backends.value()->InstallInto(trilane::GetPlatform());
  trilane::AskStorageThroughTheGame(backends.value()->permissions());
  if (listSongs.requested) return trilane::RunListSongs(listSongs, backends.value()->app().assetsFolder());
  if (services.listReminders) return trilane::RunListReminders(*backends.value());
  if (fetchSong.requested()) return fetchSong.Run();
  if (level.requested()) return trilane::RunLevelWindow(level, window, headless);
  // The game shares options that were registered for the other commands, so they are copied over
  // here and not added to the parser twice.
  game.cataloguePath = listSongs.cataloguePath;
  game.assetsDir = backends.value()->app().assetsFolder();
  game.seed = level.seed;
  game.screenshot = window.screenshot;
  game.frames = window.frames;
  game.software = window.software;
  game.frameStats = window.frameStats;
  game.screen = window.screen;
  // The callback holds the backends by reference, which is fine because RunGame returns before
  // they are destroyed.
  return trilane::RunGame(game, [&backends] { return backends.value()->WorkInFlight(); }, headless);
}
