#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/NoteData.h"
#include "engine/Result.h"

namespace trilane {

// The generated chart of each local song, keyed by the song's path.
using SongsNotes = std::map<std::string, std::vector<NoteData>>;

// What the save file holds of the save record: its one stored member, songsNotes. No value
// stands for a record whose dictionary was null (or that had none at all).
using StoredSongsNotes = std::optional<SongsNotes>;

// The binary object serializer: turns the save record into the bytes of one object graph
// and back. Pure computation; reading and writing the file is the caller's business.
class ObjectSerializer {
 public:
  virtual ~ObjectSerializer() = default;

  // Fails only for a record the format cannot carry (a key that is not valid UTF-8).
  [[nodiscard]] virtual Result<std::string> Serialize(const StoredSongsNotes& songsNotes) const = 0;
  // Any byte string gives the record or an error text; a well-formed graph whose root is
  // not the save record is an error too.
  [[nodiscard]] virtual Result<StoredSongsNotes> Deserialize(std::string_view bytes) const = 0;
};

}  // namespace trilane
