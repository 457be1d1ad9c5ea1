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
  // `streamSize` bounds how many notes the lists may expand to: lists shared between keys
  // are copied per key, and a small stream must not unfold into a huge record.
  [[nodiscard]] static StoredSongsNotes Read(const NrbfGraph& graph, std::size_t streamSize);
};

}  // namespace trilane::nrbf
