#include "tools/trilane-content/OfficialCatalogue.h"

#include "content/SongDataContainer.h"
#include "core/ItemGame.h"
#include "platform/Json.h"

namespace trilane {

std::vector<OfficialCatalogue::Song> OfficialCatalogue::Songs() {
  // Two songs per theme; the first of each mood is free so a new player hears them all.
  return {
      {"MorningLights", "Morning Lights", 1, "Open", 0, "", ""},
      {"NeonHighway", "Neon Highway", 2, "Open", 0, "", ""},
      {"RainyWindow", "Rainy Window", 3, "Open", 0, "", ""},
      {"IronBanner", "Iron Banner", 4, "Video", 0, "", ""},
      {"VelvetGroove", "Velvet Groove", 5, "Open", 0, "", ""},
      {"CometTail", "Comet Tail", 6, "Video", 0, "", ""},
      {"PaperPlanes", "Paper Planes", 1, "Video", 0, "", ""},
      {"MidnightCircuit", "Midnight Circuit", 2, "Currency", 200, "", ""},
      {"SlowSunday", "Slow Sunday", 3, "Video", 0, "", ""},
      {"LastStand", "Last Stand", 4, "Currency", 300, "", ""},
      {"BrassPockets", "Brass Pockets", 5, "Currency", 150, "", ""},
      {"Starfall", "Starfall", 6, "Currency", 500, "", ""},
  };
}

Result<std::string> OfficialCatalogue::ToJson(const std::vector<Song>& songs) {
  SongDataContainer file;
  for (const Song& song : songs) {
    ItemGame item;  // the path fields stay empty: the game recomputes them on load
    item.path = song.Path();
    item.name = song.name;
    item.desc = song.desc;
    item.currency = song.currency;
    item.type = song.type;
    item.theme = song.theme;
    item.tags = song.tags;
    file.songs.push_back(std::move(item));
  }
  return Json::Write(file);
}

}  // namespace trilane
