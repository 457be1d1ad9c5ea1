#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "content/SongDictionary.h"
#include "core/ItemGame.h"
#include "engine/Result.h"
#include "platform/Json.h"

namespace trilane {

// The official catalogue: the song list packaged with the game. Read-only for the game.
class SongDataContainer {
 public:
  // Name of the catalogue in the packaged data.
  static constexpr char kPackagedFileName[] = "songdata.json";

  std::vector<ItemGame> songs;

  SongDataContainer() = default;
  explicit SongDataContainer(std::vector<ItemGame> songs_) : songs(std::move(songs_)) {}

  // The official songs in catalogue order, with their local file paths built and their
  // unlock type settled (a type stored for the path wins over the catalogue's, and the
  // effective one is stored). A text without the quoted member name "songs" is empty. A
  // path that is not a plain file name is skipped, as it would lead the downloader and
  // the chart loader out of the song folder. Errors are logged; the songs read before
  // one are kept.
  [[nodiscard]] static SongDictionary DataDecode(std::string_view json);
  [[nodiscard]] static Result<std::string> DataEncode(const SongDictionary& songList);

  // A name of a file inside the song folder: no "/" or "\", and not "..", "." or empty.
  [[nodiscard]] static bool IsPlainFileName(std::string_view path);
};

TRILANE_JSON_FIELDS(SongDataContainer, songs);

}  // namespace trilane
