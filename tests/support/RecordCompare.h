/*
 * Compares two stored note records for tests: the record overload walks both and hands each pair
 * of notes to the note overload, which passes its floats to the bitwise one.
 */
#pragma once
#include <cstring>

#include "platform/ObjectSerializer.h"

namespace trilane::test_support {

// Equality with every float compared by its bits, so NaN equals itself and -0 differs from 0.
inline bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline bool SameBits(const NoteData& a, const NoteData& b) {
  return SameBits(a.timeAppear, b.timeAppear) && a.nodeID == b.nodeID && SameBits(a.duration, b.duration) &&
         a.stringIndex == b.stringIndex && a.noteOrder == b.noteOrder && a.isSlash == b.isSlash &&
         a.isShake == b.isShake && a.numberNoteID == b.numberNoteID;
}

inline bool SameRecord(const StoredSongsNotes& a, const StoredSongsNotes& b) {
  if (a.has_value() != b.has_value()) return false;
  // Both are absent here; an absent record against a present but empty one has already returned
  // false.
  if (!a) return true;
  if (a->size() != b->size()) return false;
  // Entries pair up by position, and the size check lets one end test serve both iterators.
  for (auto left = a->begin(), right = b->begin(); left != a->end(); ++left, ++right) {
    if (left->first != right->first || left->second.size() != right->second.size()) return false;
    for (std::size_t i = 0; i < left->second.size(); ++i)
      if (!SameBits(left->second[i], right->second[i])) return false;
  }
  return true;
}

}  // namespace trilane::test_support
