// Save files are outside input (another build, a broken write, a hand-edited file): any
// bytes must give a record or an error, and a record that reads must write and read back
// the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "backends/nrbf/NrbfSerializer.h"

namespace {

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameNote(const trilane::NoteData& a, const trilane::NoteData& b) {
  return SameBits(a.timeAppear, b.timeAppear) && a.nodeID == b.nodeID && SameBits(a.duration, b.duration) &&
         a.stringIndex == b.stringIndex && a.noteOrder == b.noteOrder && a.isSlash == b.isSlash &&
         a.isShake == b.isShake && a.numberNoteID == b.numberNoteID;
}

bool SameRecord(const trilane::StoredSongsNotes& a, const trilane::StoredSongsNotes& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  if (a->size() != b->size()) return false;
  for (auto left = a->begin(), right = b->begin(); left != a->end(); ++left, ++right) {
    if (left->first != right->first || left->second.size() != right->second.size()) return false;
    for (std::size_t i = 0; i < left->second.size(); ++i)
      if (!SameNote(left->second[i], right->second[i])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const trilane::NrbfSerializer serializer;
  const auto record = serializer.Deserialize(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!record) {
    if (record.error().empty()) std::abort();
    return 0;
  }
  const auto bytes = serializer.Serialize(record.value());
  if (!bytes) std::abort();
  const auto again = serializer.Deserialize(bytes.value());
  if (!again || !SameRecord(again.value(), record.value())) std::abort();
  return 0;
}
