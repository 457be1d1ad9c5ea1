#pragma once
#include <optional>
#include <string>

#include "core/StringUtility.h"
#include "engine/Result.h"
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

  // --- Local files of an official song, in the song folder: X.mp3 gives X.mp3, X.json
  // (Slash chart) and ArcherX.json.
  void SetPathDefine();
  // Needs pathDefine first.
  void SetPathJsonAndData();
  // Downloaded audio: the song folder holds a file named `path`.
  [[nodiscard]] bool CheckDownloadSong() const;
  // The chart of the current play mode is in the song folder.
  [[nodiscard]] bool CheckDownloadData() const;
  // The audio and the chart of at least one mode are in the song folder: a level can start
  // with the network off.
  [[nodiscard]] bool PlayableWithoutNetwork() const;
  // Installs the chart of the current play mode as a new ConstraintsProperty::CurrentNote.
  // A chart that is missing or does not parse is logged and reported, and CurrentNote
  // keeps its list, so the caller can tell the player instead of starting a level.
  [[nodiscard]] Status GetNote() const;

  // --- Per-song progress in the preference store.
  // Stores the unlock type, then takes it: from then on the stored text governs.
  void SetType(const std::string& newType);
  [[nodiscard]] const std::string& GetType() const { return type; }
  // Stores `number` as is; the caller decides whether it improves on the best. Normal's
  // stars unless `easy`.
  void SetStar(int number, bool easy = false) const;
  [[nodiscard]] int GetStar(bool easy = false) const;

  // --- The song last selected in the list (one for the whole game, not per record).
  void SetCurrentClick() const;
  [[nodiscard]] static std::optional<std::string> GetCurrentClick();
};

TRILANE_JSON_FIELDS(ItemGame, path, name, desc, currency, type, theme, isLocalSong, label, pathDefine, pathMp3,
                    pathJson, pathJsonArcher, downloadProgress, tags);

}  // namespace trilane
