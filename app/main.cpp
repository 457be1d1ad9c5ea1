#include <CLI/CLI.hpp>
#include <iostream>

#include "app/FetchSongCommand.h"
#include "app/LevelCommand.h"
#include "app/ListSongsCommand.h"
#include "backends/DesktopPlatform.h"

int main(int argc, char** argv) {
  CLI::App app{"Trilane: a three-lane rhythm action game"};
  trilane::DesktopOptions desktop;
  app.add_option("--data-dir", desktop.dataDir,
                 "Folder of the player's data (default: $XDG_DATA_HOME/trilane, i.e. ~/.local/share/trilane)");
  app.add_option("--content-url", desktop.contentUrl, "Base URL of the content server")->capture_default_str();
  bool headless = false;
  CLI::Option* headlessOption = app.add_flag("--headless", headless, "No window and no audio device");
  trilane::ListSongsOptions listSongs;
  trilane::AddListSongsOptions(app, listSongs);
  trilane::LevelCommandOptions level;
  trilane::AddLevelCommandOptions(app, level);
  trilane::FetchSongCommand fetchSong(app, headlessOption);
  CLI11_PARSE(app, argc, argv);

  if (level.requested()) return trilane::RunLevelCommand(level, headless, desktop);

  auto backends = trilane::DesktopPlatform::Create(desktop);
  if (!backends) {
    std::cerr << "trilane: " << backends.error() << "\n";
    return 1;
  }
  backends.value()->InstallInto(trilane::GetPlatform());
  if (listSongs.requested) return trilane::RunListSongs(listSongs, desktop);
  if (fetchSong.requested()) return fetchSong.Run();
  std::cout << "trilane: starting\n";
  return 0;
}
