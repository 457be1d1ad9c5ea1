#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/SongDictionary.h"
#include "core/ItemGame.h"
#include "engine/Result.h"
#include "platform/Json.h"

namespace trilane {

// The local song list file ({"songs":[{...},...]}, the same format as the official
// catalogue): the songs the player imported, written back after every import or removal.
class ItemGameContainer {
 public:
  std::vector<ItemGame> songs;

  ItemGameContainer() = default;
  explicit ItemGameContainer(std::vector<ItemGame> songs_) : songs(std::move(songs_)) {}

  // What a song list gave: the songs read, and the reason reading stopped early (empty
  // when the whole list was read).
  struct Reading {
    SongDictionary songs;
    std::string error;
    [[nodiscard]] bool complete() const { return error.empty(); }
  };
  // Decides what happens to each song as it is read: adjust it, or answer false to leave
  // it out of the result.
  using Admit = std::function<bool(ItemGame&)>;

  // Reads a local song list. Records are kept as stored, but for a negative price, which
  // is refused (see ReadSongs). A list without "songs" is empty; a path seen before is
  // skipped with the line "Duplicate: " + path.
  [[nodiscard]] static Reading JsonDecode(std::string_view json);
  // Every member of every song, in order, without white space; absent text is "".
  [[nodiscard]] static Result<std::string> JsonEncode(const SongDictionary& songList);
  // Writes the local song list file (PathLocalSong) with these songs, as an import or a
  // removal does: over the file when it exists, else as a new file in a new Data folder.
  // The file is replaced whole or not at all; a failure is logged and the old list stays.
  static Status WriteLocalList(const SongDictionary& songList);

  // The walk both song lists share: parse, then each song in list order, with duplicates
  // skipped before `admit` sees them. A price below 0 is refused with a log line, and the
  // song read as without a price (0). Malformed text or a malformed song stops the walk;
  // the songs read until then are kept.
  [[nodiscard]] static Reading ReadSongs(std::string_view json, const Admit& admit);
};

TRILANE_JSON_FIELDS(ItemGameContainer, songs);

}  // namespace trilane
