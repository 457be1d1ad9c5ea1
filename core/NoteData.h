#pragma once

namespace trilane {

// One note of a song's chart. Only timeAppear drives the level; the other fields are
// carried through chart files and the save file unchanged.
class NoteData {
 public:
  float timeAppear = 0;
  int nodeID = 0;
  float duration = 0;
  int stringIndex = 0;
  int noteOrder = 0;
  bool isSlash = false;
  bool isShake = false;
  int numberNoteID = 0;

  bool operator==(const NoteData&) const = default;
};

}  // namespace trilane
