/*
 * Converts saved songs between an object graph, the plain record of values and a line-based text
 * shared with the runtime's side of the tests. Describe writes a graph as text; ParseDescription
 * rebuilds a graph from text and returns its Values. Floats travel as their bits and keys as their
 * bytes, both in hex, so nothing is lost to rounding or white space. WritesLikeOurs decides
 * whether a graph's file can be compared byte for byte.
 */
#include "tests/save/OracleGraph.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>

namespace trilane::test_support {

namespace {

std::uint32_t Bits(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float FromBits(std::uint32_t bits) {
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string Hex(std::uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

std::string HexBytes(const std::string& text) {
  // An empty field would vanish when the line is split at white space, so "-" holds its place;
  // Unhex turns it back.
  if (text.empty()) return "-";
  std::string hex;
  // As unsigned char, a byte such as c3 prints as two digits; a negative char would be widened to
  // ffffffc3 and not fit.
  for (unsigned char c : text) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", c);
    hex += pair;
  }
  return hex;
}

std::string Unhex(const std::string& hex) {
  if (hex == "-") return "";
  std::string text;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) text.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return text;
}

}  // namespace

// True when no object is shared, no list is null or has a set capacity, and the keys ascend. A
// null dictionary qualifies at once. ListUnderTwoKeys, for one, fails when list 0 is inserted a
// second time.
bool OracleGraph::WritesLikeOurs() const {
  if (nullDictionary) return true;
  std::set<int> lists;
  // Kept across all entries, so a note shared by two different lists is caught as well as one
  // repeated in a single list.
  std::set<int> used;
  int emptyLists = 0;
  std::string previous;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    if (entry.list < 0 || !lists.insert(entry.list).second) return false;
    // The order is strict, so a repeated key fails too.
    if (i > 0 && !(previous < entry.key)) return false;
    previous = entry.key;
    const List& list = this->lists[static_cast<std::size_t>(entry.list)];
    // The runtime's empty lists share one empty array; ours have one each.
    if (list.capacity || (list.notes.empty() && ++emptyLists > 1)) return false;
    for (int note : list.notes)
      if (!used.insert(note).second) return false;
  }
  return true;
}

// Flattens the graph: a note referred to twice becomes two equal copies. Indices are used
// unchecked, so they must lie within `notes` and `lists`.
StoredSongsNotes OracleGraph::Values() const {
  StoredSongsNotes record;
  if (nullDictionary) return record;
  // Gives the record an empty dictionary, which is distinct from the null one returned above.
  record.emplace();
  for (const Entry& entry : entries) {
    if (entry.list < 0) continue;
    // The lookup creates the key even when its list has no notes, so an empty list stays visible
    // while a null one does not.
    std::vector<NoteData>& notesOut = (*record)[entry.key];
    for (int note : lists[static_cast<std::size_t>(entry.list)].notes) notesOut.push_back(notes[static_cast<std::size_t>(note)]);
  }
  return record;
}

std::string OracleGraph::Describe() const {
  std::ostringstream out;
  if (nullDictionary) return "songsNotes null\n";
  out << "songsNotes " << entries.size() << "\n";
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const NoteData& n = notes[i];
    out << "note " << i << " " << Hex(Bits(n.timeAppear)) << " " << n.nodeID << " " << Hex(Bits(n.duration)) << " "
        << n.stringIndex << " " << n.noteOrder << " " << n.isSlash << " " << n.isShake << " " << n.numberNoteID << "\n";
  }
  for (std::size_t i = 0; i < lists.size(); ++i) {
    // The "-" means no capacity was set. NoteTwiceInOneList gives "list 0 - 0 1 0": id, capacity,
    // then the notes.
    out << "list " << i << " " << (lists[i].capacity ? std::to_string(*lists[i].capacity) : "-");
    for (int note : lists[i].notes) out << " " << note;
    out << "\n";
  }
  for (const Entry& entry : entries)
    out << "entry " << HexBytes(entry.key) << " " << (entry.list < 0 ? "null" : std::to_string(entry.list)) << "\n";
  return out.str();
}

// The ids on note and list lines are read but not used: position gives the index, so lines must
// come in id order from 0. The capacity is dropped as well, since values do not depend on it, and
// lines of an unknown kind are skipped.
StoredSongsNotes ParseDescription(const std::string& text) {
  OracleGraph graph;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "songsNotes") {
      std::string count;
      fields >> count;
      graph.nullDictionary = count == "null";
    } else if (kind == "note") {
      int id = 0;
      std::string time, duration;
      NoteData n;
      fields >> id >> time >> n.nodeID >> duration >> n.stringIndex >> n.noteOrder >> n.isSlash >> n.isShake >> n.numberNoteID;
      // Bit patterns can exceed the range of int: -0.0f is 80000000, which std::stoi would reject.
      n.timeAppear = FromBits(static_cast<std::uint32_t>(std::stoul(time, nullptr, 16)));
      n.duration = FromBits(static_cast<std::uint32_t>(std::stoul(duration, nullptr, 16)));
      graph.notes.push_back(n);
    } else if (kind == "list") {
      int id = 0;
      std::string capacity;
      fields >> id >> capacity;
      OracleGraph::List list;
      for (int note = 0; fields >> note;) list.notes.push_back(note);
      graph.lists.push_back(list);
    } else if (kind == "entry") {
      std::string key, list;
      fields >> key >> list;
      graph.entries.push_back({Unhex(key), list == "null" ? -1 : std::stoi(list)});
    }
  }
  return graph.Values();
}

std::string Summary(const StoredSongsNotes& record) {
  if (!record) return "songsNotes null";
  std::string text = std::to_string(record->size()) + " songs:";
  for (const auto& [key, notes] : *record) text += " [" + key + "] " + std::to_string(notes.size()) + " notes;";
  return text;
}

// Equal strings give an empty result, so a test can compare with "" and show the place on failure.
// If one string is the start of the other, the place is the shorter one's length.
std::string FirstDifference(const std::string& ours, const std::string& theirs) {
  if (ours == theirs) return "";
  std::size_t at = 0;
  while (at < ours.size() && at < theirs.size() && ours[at] == theirs[at]) ++at;
  return "sizes " + std::to_string(ours.size()) + " and " + std::to_string(theirs.size()) + ", first difference at byte " +
         std::to_string(at);
}

}  // namespace trilane::test_support
