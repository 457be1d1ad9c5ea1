#pragma once
#include <string>
#include <vector>

#include "core/NoteData.h"

namespace trilane {

// Writes a note chart file: one object with "noteDatas", every note with all eight fields
// in their declared order.
class ChartWriter {
 public:
  [[nodiscard]] static std::string ToJson(const std::vector<NoteData>& notes);
};

}  // namespace trilane
