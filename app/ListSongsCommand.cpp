#include "app/ListSongsCommand.h"

#include <iostream>

#include "content/ItemGameContainer.h"
#include "content/SongDataContainer.h"
#include "content/SongGameManager.h"
#include "engine/World.h"
#include "platform/FileSystem.h"
#include "platform/Json.h"
#include "platform/Platform.h"

namespace trilane {

namespace {

// The official catalogue text: the file given on the command line, else the packaged one.
// A missing packaged catalogue leaves the official list empty, as a broken one would.
Result<std::string> OfficialCatalogueText(const ListSongsOptions& options, const DesktopOptions& desktop) {
  const FileSystem& files = *GetPlatform().files;
  if (!options.cataloguePath.empty()) {
    Result<std::string> text = files.ReadFile(options.cataloguePath);
    if (!text) return Result<std::string>::Failure("--catalogue: " + text.error());
    // The packaged catalogue may break and leave the list empty; a catalogue asked for by
    // name that is not a song list is an error.
    if (const ItemGameContainer::Reading reading = ItemGameContainer::JsonDecode(text.value()); !reading.complete())
      return Result<std::string>::Failure("--catalogue: " + options.cataloguePath + " is not a song list: " + reading.error);
    return text;
  }
  Result<std::string> packaged = files.ReadFile(desktop.assetsDir + "/" + SongDataContainer::kPackagedFileName);
  if (!packaged) {
    std::cerr << "trilane: no official catalogue (" << packaged.error() << ")\n";
    return std::string();
  }
  return packaged;
}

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
                 "Official catalogue to use instead of the packaged one (with --list-songs)")
      ->check(CLI::ExistingFile);
}

int RunListSongs(const ListSongsOptions& options, const DesktopOptions& desktop) {
  Result<std::string> catalogue = OfficialCatalogueText(options, desktop);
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
  manager->GetSongList(nullptr);
  for (const SongDictionary::Song& song : manager->songs) std::cout << RowLine(*song) << "\n";
  std::cout.flush();
  return std::cout ? 0 : 1;
}

}  // namespace trilane
