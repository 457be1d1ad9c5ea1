#pragma once
#include <string>

#include "engine/Result.h"
#include "platform/ObjectSerializer.h"

namespace trilane::nrbf {

// Writes the save record as the stream the .NET binary formatter writes for the same
// graph, byte for byte where the graph can be the same: the runtime reads it into its own
// PlayerData, and the runtime's own files read back through NrbfGraph. Each list is written
// as a List<NoteData> grown one Add at a time (capacity 4, doubling), so its item array
// ends in a run of nulls like the runtime's.
class PlayerDataWriter {
 public:
  [[nodiscard]] static Result<std::string> Write(const StoredSongsNotes& record);

  // The capacity of a List built by adding `size` items one by one.
  [[nodiscard]] static std::int64_t ListCapacity(std::int64_t size);
  // The bucket count of a Dictionary that received `count` adds, as it stores it.
  [[nodiscard]] static std::int32_t DictionaryHashSize(std::int32_t count);
};

}  // namespace trilane::nrbf
