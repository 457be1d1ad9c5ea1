#pragma once
#include <string>
#include <string_view>

#include "engine/Result.h"
#include "platform/ObjectSerializer.h"

namespace trilane {

// The save record as readable JSON:
//   {"songsNotes":{"<song path>":[{"timeAppear":1.5,"nodeID":0,...},...]}}  or {"songsNotes":null}
// Every note carries its eight fields in declaration order. Times print as the shortest
// decimal that reads back as the same float; values that JSON has no number for print as
// the strings "NaN", "Infinity" and "-Infinity" (a NaN reads back as the quiet NaN).
class SaveJson {
 public:
  [[nodiscard]] static std::string Write(const StoredSongsNotes& record);
  // A missing note field keeps its default; a field of the wrong type is an error naming it.
  [[nodiscard]] static Result<StoredSongsNotes> Read(std::string_view text);
};

}  // namespace trilane
