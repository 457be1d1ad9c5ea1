#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/NoteData.h"
#include "engine/Result.h"
#include "platform/Json.h"

namespace trilane {

// The root of a note chart file: {"noteDatas":[{"timeAppear":1.5,"nodeID":0,...},...]}.
// Notes stay in file order; nothing here sorts or checks their times.
class SongJson {
 public:
  std::vector<NoteData> noteDatas;

  // A chart is read whole or not at all: malformed text or a member of the wrong type is
  // an error that names the member, never a half-filled chart.
  [[nodiscard]] static Result<SongJson> FromText(std::string_view text);
  // Reads a chart file through the platform's file system.
  [[nodiscard]] static Result<SongJson> ReadFile(const std::string& path);
  [[nodiscard]] Result<std::string> ToText() const;
};

TRILANE_JSON_FIELDS(NoteData, timeAppear, nodeID, duration, stringIndex, noteOrder, isSlash, isShake, numberNoteID);
TRILANE_JSON_FIELDS(SongJson, noteDatas);

}  // namespace trilane
