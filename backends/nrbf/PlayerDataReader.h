#pragma once
#include <cstddef>

#include "backends/nrbf/NrbfGraph.h"
#include "platform/ObjectSerializer.h"

namespace trilane::nrbf {

// Finds the save record in a parsed graph by a fixed schema: the root is a class named
// PlayerData (in any namespace and assembly), its songsNotes a Dictionary`2 of strings to
// List`1 of NoteData. Members are matched by name: missing ones keep their defaults,
// extra ones are ignored. Every slot must hold what the schema puts there, and each level
// holds another type, so a reference cycle shows up as a misplaced object. A NrbfError
// names what is wrong.
class PlayerDataReader {
 public:
  // Lists shared between keys are copied per key, so a small stream could unfold into a
  // huge record: the notes of all lists together may number at most the stream's size in
  // bytes (a stored note takes five at the very least), or a million for small streams.
  static constexpr std::size_t kMinimumNoteBudget = 1'000'000;
  [[nodiscard]] static StoredSongsNotes Read(const NrbfGraph& graph, std::size_t streamSize);
};

}  // namespace trilane::nrbf
