/*
 * Serialises a chart to compact JSON, copying each note into an ordered object, so the order of
 * the assignments is the order of the fields in the file.
 */
#include "tools/trilane-content/ChartWriter.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace trilane {

namespace {
// A float written as the decimal it was rounded to, not its binary neighbour.
double Decimal(float value) { return std::round(static_cast<double>(value) * 1000.0) / 1000.0; }
}  // namespace

std::string ChartWriter::ToJson(const std::vector<NoteData>& notes) {
  // Made an array explicitly, so an empty chart gives [] and not null.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const NoteData& note : notes) {
    nlohmann::ordered_json n;
    // Widening 0.1f directly would print 0.10000000149011612; rounding in double gives 0.1.
    n["timeAppear"] = Decimal(note.timeAppear);
    n["nodeID"] = note.nodeID;
    n["duration"] = Decimal(note.duration);
    n["stringIndex"] = note.stringIndex;
    n["noteOrder"] = note.noteOrder;
    n["isSlash"] = note.isSlash;
    n["isShake"] = note.isShake;
    n["numberNoteID"] = note.numberNoteID;
    list.push_back(std::move(n));
  }
  nlohmann::ordered_json root;
  root["noteDatas"] = std::move(list);
  return root.dump();
}

}  // namespace trilane
