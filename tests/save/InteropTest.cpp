// Our save files against the .NET runtime's binary formatter, both ways.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "backends/nrbf/NrbfSerializer.h"
#include "tests/save/OracleGraph.h"
#include "tests/save/SaveOracleFixture.h"
#include "tests/support/TempFolder.h"

namespace trilane {
namespace {

using test_support::OracleGraph;

// Notes whose fields all differ, so a field read into the wrong place shows.
NoteData Note(int i) {
  // Note(1), for example, is {0.35, 1, 0.5, 1, 7, true, false, -1}.
  return NoteData{0.25f * static_cast<float>(i) + 0.1f, i, static_cast<float>(i % 3) * 0.5f, i % 3, i * 7,
                  i % 2 == 1, i % 3 == 0, -i};
}

// Builds one list under one key. Lists name notes by index and entries name lists by index, so the
// 0 in the entry below means the first list.
OracleGraph OneList(int notes, std::optional<int> capacity = std::nullopt) {
  OracleGraph graph;
  OracleGraph::List list;
  list.capacity = capacity;
  for (int i = 0; i < notes; ++i) {
    graph.notes.push_back(Note(i));
    list.notes.push_back(i);
  }
  graph.lists.push_back(list);
  graph.entries.push_back({"/storage/emulated/0/Music/song.mp3", 0});
  return graph;
}

struct InteropCase {
  std::string name;
  OracleGraph graph;
  // GoogleTest finds this by the argument's type and prints the case's name instead of the raw
  // bytes of the graph.
  friend void PrintTo(const InteropCase& c, std::ostream* out) { *out << c.name; }
};

// Each case is a shape of object graph that a reader or writer could get wrong. The names become
// test names, so they must be unique and made of letters and digits.
std::vector<InteropCase> Cases() {
  std::vector<InteropCase> cases;
  cases.push_back({"EmptyDictionary", OracleGraph{}});
  OracleGraph null;
  null.nullDictionary = true;
  cases.push_back({"NullDictionary", null});
  // A .NET list filled by adding doubles its capacity from 4, so 5 and 513 land just past a growth
  // step and leave many unused slots.
  for (int n : {1, 2, 3, 5, 513}) cases.push_back({"Notes" + std::to_string(n), OneList(n)});

  OracleGraph shared = OneList(3);
  // Both keys lead to list 0, so a file that keeps the sharing holds one list and a second
  // reference to it.
  shared.entries.push_back({"/storage/emulated/0/Music/zz copy.mp3", 0});
  cases.push_back({"ListUnderTwoKeys", shared});

  OracleGraph twice = OneList(2);
  // Three elements but only two note objects: the last refers back to the first.
  twice.lists[0].notes = {0, 1, 0};
  cases.push_back({"NoteTwiceInOneList", twice});

  OracleGraph longKey = OneList(1);
  longKey.entries[0].key = "/storage/emulated/0/Music/";
  // The key ends up longer in bytes than in characters and well over 127 bytes, so its length
  // prefix in the file needs more than one byte.
  for (int i = 0; i < 12; ++i) longKey.entries[0].key += "Ça déjà vu — 東京 🎵 ";
  longKey.entries[0].key += ".mp3";
  cases.push_back({"LongNonAsciiKey", longKey});

  OracleGraph extremes = OneList(3);
  // NaN is unequal to itself and -0.0 equals 0.0, so only a comparison of bits can tell whether
  // these values survived.
  extremes.notes[0].timeAppear = std::numeric_limits<float>::quiet_NaN();
  extremes.notes[0].nodeID = INT_MIN;
  extremes.notes[1].timeAppear = -0.0f;
  extremes.notes[1].duration = std::numeric_limits<float>::infinity();
  extremes.notes[1].numberNoteID = INT_MAX;
  extremes.notes[2].duration = std::numeric_limits<float>::denorm_min();
  cases.push_back({"NaNNegativeZeroAndIntMin", extremes});

  // Capacity 6 for six notes leaves no unused slots in the list's array.
  cases.push_back({"CapacityEqualsSize", OneList(6, 6)});

  OracleGraph nullList = OneList(2);
  // The index -1 stands for a null list. OracleGraph::Values leaves such a key out, so reading
  // must do the same.
  nullList.entries.push_back({"/storage/emulated/0/Music/unread.mp3", -1});
  cases.push_back({"KeyWithNullList", nullList});

  // Enough songs for the dictionary's bucket count to grow several times.
  OracleGraph many;
  for (int s = 0; s < 40; ++s) {
    OracleGraph::List list;
    // List s gets s % 6 + 1 notes, between 1 and 6. The index is taken before the note is added,
    // so it is the place the note is about to fill.
    for (int i = 0; i <= s % 6; ++i) {
      list.notes.push_back(static_cast<int>(many.notes.size()));
      many.notes.push_back(Note(s * 10 + i));
    }
    many.lists.push_back(list);
    char key[32];
    // Two digits keep the keys in string order, which WritesLikeOurs asks for; "10" would
    // otherwise sort before "2".
    std::snprintf(key, sizeof key, "/music/%02d.mp3", s);
    many.entries.push_back({key, s});
  }
  cases.push_back({"FortySongs", many});
  return cases;
}

class InteropTest : public ::testing::TestWithParam<InteropCase> {
 protected:
  test_support::TempFolder folder;
  NrbfSerializer serializer;
};

TEST_P(InteropTest, RuntimeReadsOurFile) {
  // Only plain values go into our file: Values drops sharing and capacities, and the runtime's
  // reading is compared with those same values.
  const StoredSongsNotes record = GetParam().graph.Values();
  const Result<std::string> bytes = serializer.Serialize(record);
  ASSERT_TRUE(bytes) << bytes.error();
  const std::string file = folder.Write("UserData.data", bytes.value());
  const Result<std::string> read = test_support::Oracle().Run({"read", file, folder / "read.txt"});
  ASSERT_TRUE(read) << read.error();
  const StoredSongsNotes seen = test_support::ParseDescription(test_support::ReadWhole(folder / "read.txt"));
  EXPECT_TRUE(test_support::SameRecord(seen, record)) << test_support::Summary(seen);
}

TEST_P(InteropTest, WeReadTheRuntimesFile) {
  const OracleGraph& graph = GetParam().graph;
  // The runtime gets the whole graph, so its file can contain shared objects, spare capacity and
  // null lists that our writer is never given.
  const std::string description = folder.Write("graph.txt", graph.Describe());
  const Result<std::string> written = test_support::Oracle().Run({"write", description, folder / "UserData.data"});
  ASSERT_TRUE(written) << written.error();
  const std::string bytes = test_support::ReadWhole(folder / "UserData.data");
  const Result<StoredSongsNotes> read = serializer.Deserialize(bytes);
  ASSERT_TRUE(read) << read.error();
  EXPECT_TRUE(test_support::SameRecord(read.value(), graph.Values())) << test_support::Summary(read.value());
  // Equal bytes are asked for only where the graph has the layout our writer produces; for the
  // others, equal values are enough.
  if (graph.WritesLikeOurs()) {
    EXPECT_EQ(test_support::FirstDifference(serializer.Serialize(read.value()).value(), bytes), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Save, InteropTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace trilane
