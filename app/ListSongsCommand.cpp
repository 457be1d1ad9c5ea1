/*
 * Prints the home list without showing the game: the catalogue text is loaded, a SongGameManager
 * in a bare World builds the list from it, and each song becomes one JSON line. An unusable
 * catalogue ends the run before the World is made.
 */
#include "app/ListSongsCommand.h"

#include <iostream>

#include "app/PackagedCatalogue.h"
#include "app/OptionChecks.h"
#include "content/SongDataContainer.h"
#include "content/SongGameManager.h"
#include "engine/World.h"
#include "platform/Json.h"

namespace trilane {

namespace {

std::string RowLine(const ItemGame& song) {
  JsonValue row = JsonValue::object();
  row["path"] = song.path;
  row["name"] = song.name;
  row["type"] = song.type;
  row["theme"] = song.theme;
  row["isLocalSong"] = song.isLocalSong;
  row["currency"] = song.currency;
  row["stars"] = song.GetStar();
  // A device file name need not be UTF-8; show it rather than fail the listing.
  return row.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

}  // namespace

void AddListSongsOptions(CLI::App& app, ListSongsOptions& options) {
  app.add_flag("--list-songs", options.requested,
               "Print the home list's songs, one JSON line each, in display order, and exit");
  app.add_option("--catalogue", options.cataloguePath,
                 "Official catalogue to use instead of the packaged one")
      ->check(ReadableFile());
}

int RunListSongs(const ListSongsOptions& options, const std::string& assetsDir) {
  Result<std::string> catalogue = OfficialCatalogueText(options.cataloguePath, assetsDir);
  if (!catalogue) {
    std::cerr << "trilane: " << catalogue.error() << "\n";
    return 1;
  }
  World world;
  SongGameManager* manager = nullptr;
  world.Build([&] {
    manager = world.CreateObject("SongGameManager")->AddComponent<SongGameManager>();
    manager->officialCatalogue = std::move(catalogue).value();
  });
  // Fills `songs`, so it must come before the loop that reads them.
  manager->GetSongList(nullptr);
  for (const SongDictionary::Song& song : manager->songs) std::cout << RowLine(*song) << "\n";
  std::cout.flush();
  // Flushing first brings out a late write error, such as a full disk, so cut-off output gives
  // exit code 1.
  return std::cout ? 0 : 1;
}

}  // namespace trilane
