#pragma once
#include <string>

#include "core/StringUtility.h"
#include "platform/Json.h"

namespace trilane {

// One song of the song list: an official song of the catalogue, an imported local song, or
// the list's import entry. Records are shared (std::shared_ptr) between the catalogue's
// maps and the play state, so a change through one holder shows in all.
class ItemGame {
 public:
  std::string path;  // the key: server file name ending in ".mp3", or the device file's full path
  std::string name;
  std::string desc;
  int currency = 0;
  std::string type = StringUtility::TypeSongOpen;
  int theme = -1;
  bool isLocalSong = false;
  std::string label;
  std::string pathDefine;  // path without ".mp3"
  std::string pathMp3;
  std::string pathJson;        // Slash chart
  std::string pathJsonArcher;  // Archer chart
  float downloadProgress = 0;
  std::string tags;

  ItemGame() = default;
  // Takes the unlock type stored for `path` when there is one, else `type` (which it does
  // not store). A local song plays its own device file.
  ItemGame(std::string path, std::string name, int currency, std::string type, int theme, bool isLocalSong);
};

TRILANE_JSON_FIELDS(ItemGame, path, name, desc, currency, type, theme, isLocalSong, label, pathDefine, pathMp3,
                    pathJson, pathJsonArcher, downloadProgress, tags);

}  // namespace trilane
