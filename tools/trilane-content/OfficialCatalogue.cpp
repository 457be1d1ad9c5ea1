#include "tools/trilane-content/OfficialCatalogue.h"

#include <nlohmann/json.hpp>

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

std::string OfficialCatalogue::ToJson(const std::vector<Song>& songs) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Song& song : songs) {
    nlohmann::ordered_json s;
    s["path"] = song.Path();
    s["name"] = song.name;
    s["desc"] = song.desc;
    s["currency"] = song.currency;
    s["type"] = song.type;
    s["theme"] = song.theme;
    s["isLocalSong"] = false;
    s["label"] = "";
    // The path fields are recomputed by the game when it loads the list.
    s["pathDefine"] = "";
    s["pathMp3"] = "";
    s["pathJson"] = "";
    s["pathJsonArcher"] = "";
    s["downloadProgress"] = 0;
    s["tags"] = song.tags;
    list.push_back(std::move(s));
  }
  nlohmann::ordered_json root;
  root["songs"] = std::move(list);
  return root.dump();
}

}  // namespace trilane
