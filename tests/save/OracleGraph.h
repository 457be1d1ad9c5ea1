#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/ObjectSerializer.h"
#include "tests/support/RecordCompare.h"

namespace trilane::test_support {

// A save record as the oracle builds it, with object identity: notes and lists are named
// by index, so a list can sit under two keys and a note twice in a list, and a list can
// be made with a given capacity instead of growing by Add.
struct OracleGraph {
  struct List {
    std::vector<int> notes;            // indexes into `notes`
    std::optional<int> capacity;       // none: grown one Add at a time
  };
  struct Entry {
    std::string key;
    int list = -1;  // -1: a null list
  };
  bool nullDictionary = false;
  std::vector<NoteData> notes;
  std::vector<List> lists;
  std::vector<Entry> entries;  // in the order the dictionary receives them

  // True when the runtime writes the very bytes our writer writes for Values(): no
  // shared objects, no null lists, no chosen capacity, at most one empty list, keys in
  // the order our record keeps.
  [[nodiscard]] bool WritesLikeOurs() const;
  // The record with one copy per reference; keys with a null list have no chart.
  [[nodiscard]] StoredSongsNotes Values() const;
  // The oracle's description of this graph.
  [[nodiscard]] std::string Describe() const;
};

// The values in an oracle description, as the oracle printed what it read.
[[nodiscard]] StoredSongsNotes ParseDescription(const std::string& text);

[[nodiscard]] std::string Summary(const StoredSongsNotes& record);
// Where two byte strings first differ, for failure messages; "" when they are equal.
[[nodiscard]] std::string FirstDifference(const std::string& ours, const std::string& theirs);

}  // namespace trilane::test_support
