#pragma once
#include <string>
#include <vector>

#include "engine/Result.h"

namespace trilane {

// The official songs: what the store shows (names, themes, how each is unlocked) and the
// file names the content server serves them under.
class OfficialCatalogue {
 public:
  struct Song {
    std::string pathDefine;  // base file name on the server
    std::string name;
    int theme = 1;
    std::string type;  // "Open", "Video" or "Currency"
    int currency = 0;  // price of a "Currency" song
    std::string desc;
    std::string tags;

    [[nodiscard]] std::string Path() const { return pathDefine + ".mp3"; }
  };

  [[nodiscard]] static std::vector<Song> Songs();
  // The song list JSON the game packages, every member of a song in its declared order.
  [[nodiscard]] static Result<std::string> ToJson(const std::vector<Song>& songs);
};

}  // namespace trilane
