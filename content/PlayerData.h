#pragma once
#include <optional>

#include "engine/Result.h"
#include "platform/ObjectSerializer.h"

namespace trilane {

// The save record: the note charts generated for imported local songs, keyed by the song's
// path, so that a local song is analysed only once.
class PlayerData {
 public:
  static constexpr char kFileName[] = "UserData";

  std::optional<SongsNotes> songsNotes = SongsNotes{};
  bool isLoad = false;  // loaded (or created) in this process; never stored

  // The dictionary to change in place; a record read from a file without one gets an
  // empty one first.
  SongsNotes& GetSongsNotes();
  // Writes the record to its file; the error of a failed write comes back.
  Status Save() const;
};

}  // namespace trilane
