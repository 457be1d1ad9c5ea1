// The reader is a parser of outside input: every malformed stream is an error with a
// reason, never a crash, a hang or a huge allocation; well-formed variants of the graph
// read as the record they hold.
#include <gtest/gtest.h>

#include <bit>
#include <stdexcept>

#include "backends/nrbf/NrbfSerializer.h"
#include "backends/nrbf/SaveSchema.h"
#include "tests/save/OracleGraph.h"

namespace trilane {
namespace {

// Four bytes, lowest first: 2 gives 02 00 00 00 and -1 gives FF FF FF FF. The value is made
// unsigned before the shift, so negative ids and lengths keep their bit pattern.
std::string I32(std::int32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>(static_cast<std::uint32_t>(value) >> (8 * i));
  return bytes;
}

// A string behind its byte length, written seven bits at a time from the low end, with the high
// bit set while more follow: 10 is the single byte 0A, 300 is AC 02. The byte is pushed before the
// test that ends the loop, so an empty text still gets its one zero byte.
std::string Lps(std::string_view text) {
  std::string bytes;
  for (auto length = static_cast<std::uint32_t>(text.size());; length >>= 7) {
    bytes.push_back(static_cast<char>((length & 0x7F) | (length >= 0x80 ? 0x80 : 0)));
    if (length < 0x80) break;
  }
  return bytes + std::string(text);
}

// Record type 0, the root's id, the header's id, then major and minor version: 1 + 4 * 4 = 17
// bytes, the count that the NoHeader case cuts off. The zero byte is built with a count because a
// literal "\0" would make an empty string.
std::string Header(std::int32_t root) { return std::string(1, '\0') + I32(root) + I32(-1) + I32(1) + I32(0); }
std::string Ref(std::int32_t id) { return "\x09" + I32(id); }

// Two songs: "/a.mp3" with one note, "/b.mp3" with two. Our writer numbers them: root 1,
// library 2, dictionary 3, comparer 4, pair array 5, pairs -6 and -9 with keys 7 and 10 and
// lists 8 and 11, item arrays 12 and 13, notes 14, 15 and 16.
SongsNotes GoldenSongs() {
  // The times, durations and whole numbers all differ from note to note, so a value read into the
  // wrong place shows, and each duration can be found on its own by its bytes.
  return {{"/a.mp3", {NoteData{1.5f, 1, 0.25f, 2, 3, true, false, 4}}},
          {"/b.mp3", {NoteData{2.5f, 5, 0.5f, 6, 7, false, true, 8}, NoteData{3.5f, 9, 0.75f, 10, 11, true, true, 12}}}};
}

std::string Golden() { return NrbfSerializer().Serialize(GoldenSongs()).value(); }

// `bytes` with the one occurrence of `from` replaced.
std::string Patched(std::string bytes, const std::string& from, const std::string& to) {
  // A pattern that is missing or occurs twice throws, so a change in the writer's layout cannot
  // leave a case testing unpatched or wrongly patched bytes. Patterns for strings are made with
  // Lps, which keeps the length prefix in step when the new text is longer.
  const std::size_t at = bytes.find(from);
  if (at == std::string::npos || bytes.find(from, at + 1) != std::string::npos)
    throw std::logic_error("a pattern of " + std::to_string(from.size()) + " bytes does not occur exactly once");
  return bytes.replace(at, from.size(), to);
}

// Records nested `depth` deep: each one's only member holds the next.
std::string Nested(int depth) {
  // The first record spells out the class and its one member; the later ones only name record 1 as
  // their class, 9 bytes each. Depth 10000 therefore fits in about 90 KB. The innermost member is
  // null, then comes the end mark.
  std::string bytes = Header(1) + "\x04" + I32(1) + Lps("Nest") + I32(1) + Lps("next") + "\x02";
  for (int id = 2; id <= depth; ++id) bytes += "\x01" + I32(id) + I32(1);
  return bytes + "\x0a\x0b";
}

// One list of `notes` references to a single note, held under `keys` keys; written with
// members of type Object, single-object arrays and a NoteData without members, as other
// writers may.
std::string SharedListStream(int notes, int keys) {
  // The references here point forward: root 1 to dictionary 3, then pair array 4, list 5, item
  // array 6 and note 7. A reader has to collect the records before it can resolve them.
  std::string bytes = Header(1) + "\x0c" + I32(2) + Lps("Elsewhere") + "\x05" + I32(1) + Lps("PlayerData") + I32(1) +
                      Lps("songsNotes") + "\x02" + I32(2) + Ref(3);
  bytes += "\x04" + I32(3) + Lps("System.Collections.Generic.Dictionary`2[[...]]") + I32(1) + Lps("KeyValuePairs") + "\x02" + Ref(4);
  bytes += "\x10" + I32(4) + I32(keys);
  for (int k = 0; k < keys; ++k) {
    // Only the first pair carries member names and types; the others point back to its id, -100.
    // Pairs count down from there and key strings count up from 1000, so no id meets another or
    // the fixed ids 1 to 7.
    if (k == 0) {
      bytes += "\x04" + I32(-100) + Lps("System.Collections.Generic.KeyValuePair`2[[...]]") + I32(2) + Lps("key") + Lps("value") + "\x01\x02";
    } else {
      bytes += "\x01" + I32(-100 - k) + I32(-100);
    }
    bytes += "\x06" + I32(1000 + k) + Lps("/" + std::to_string(k) + ".mp3") + Ref(5);
  }
  // The type bytes contain a zero, so the string needs its explicit length of 3; as a plain
  // literal it would end after the first byte.
  bytes += "\x04" + I32(5) + Lps("System.Collections.Generic.List`1[[...]]") + I32(2) + Lps("_items") + Lps("_size") + std::string("\x02\x00\x08", 3) + Ref(6) + I32(notes);
  bytes += "\x10" + I32(6) + I32(notes);
  // A reference costs 5 bytes however often the list is shared: 300,000 notes take about 1.5 MB,
  // yet ten keys unfold them to 3,000,000 notes.
  for (int i = 0; i < notes; ++i) bytes += Ref(7);
  return bytes + "\x05" + I32(7) + Lps("NoteData") + I32(0) + I32(2) + "\x0b";
}

// One malformed stream. The name becomes part of the test's name, so it may hold only letters,
// digits and underscores.
struct Rejected {
  std::string name;
  std::string bytes;
  std::string reason;  // a part of the error text
  // GoogleTest finds this through the argument's type and prints the name in place of the raw
  // bytes.
  friend void PrintTo(const Rejected& c, std::ostream* out) { *out << c.name; }
};

std::vector<Rejected> RejectedStreams() {
  const std::string g = Golden();
  // The member types of a note, one byte for each of its eight members in order: float, int,
  // float, int, int, bool, bool, int. The class record's library id follows them, which the
  // UnknownLibrary case relies on.
  const std::string noteTypes = "\x0b\x08\x0b\x08\x08\x01\x01\x08";
  // Most cases change one spot of the golden stream, so the reason can come only from that spot.
  // The note lists have room for 4: "/a.mp3" is one note and a run of 3 nulls, and a run of 4
  // would make 5. The string length FF FF 03 is 65535 with four bytes left to read. The
  // rectangular array has 65536 * 65536 elements, which is 2^32 and would wrap to 0 in 32 bits.
  return {
      {"Empty", "", "the data is empty"},
      {"NoHeader", g.substr(17), "does not start with its header"},
      {"Version2", Patched(g, Header(1), std::string(1, '\0') + I32(1) + I32(-1) + I32(2) + I32(0)), "version 2.0, not 1.0"},
      {"Version1_1", Patched(g, Header(1), std::string(1, '\0') + I32(1) + I32(-1) + I32(1) + I32(1)), "version 1.1"},
      {"UnknownRecordType", Patched(g, "\x05" + I32(1) + Lps("PlayerData"), "\x13" + I32(1) + Lps("PlayerData")), "unknown record type 19"},
      {"RemotingRecord", Patched(g, "\x05" + I32(1) + Lps("PlayerData"), "\x15" + I32(1) + Lps("PlayerData")), "remoting message"},
      {"StringLengthPastTheEnd", Header(1) + "\x06" + I32(1) + "\xff\xff\x03" + "abc\x0b", "runs past the end"},
      {"StringLengthTooLarge", Header(1) + "\x06" + I32(1) + "\xff\xff\xff\xff\x0f" + "abc\x0b", "larger than the format allows"},
      {"ArrayLengthMinusOne", Patched(g, "\x07" + I32(5) + '\0' + I32(1) + I32(2), "\x07" + I32(5) + '\0' + I32(1) + I32(-1)), "array length of -1"},
      {"ArrayLengthMax", Patched(g, "\x07" + I32(5) + '\0' + I32(1) + I32(2), "\x07" + I32(5) + '\0' + I32(1) + I32(0x7fffffff)), "cannot stand here"},
      {"PrimitiveArrayLengthMax", Header(1) + "\x0f" + I32(1) + I32(0x7fffffff) + "\x08" + I32(0) + "\x0b", "runs past the end"},
      {"ArrayOfMaxNulls", Header(1) + "\x10" + I32(1) + I32(0x7fffffff) + "\x0e" + I32(0x7fffffff) + "\x0b", "not a PlayerData"},
      {"RectangularTooLarge", Header(1) + "\x07" + I32(1) + "\x02" + I32(2) + I32(65536) + I32(65536) + "\x02\x0b", "more elements than the format allows"},
      {"NullRunLongerThanItsArray", Patched(g, Ref(14) + "\x0d\x03", Ref(14) + "\x0d\x04"), "longer than its array"},
      {"NullCountZero", Patched(g, Ref(14) + "\x0d\x03", Ref(14) + std::string("\x0d\x00", 2)), "a run of 0 nulls"},
      {"NullMultipleCountZero", Patched(g, Ref(16) + "\x0d\x02", Ref(16) + "\x0e" + I32(0)), "a run of 0 nulls"},
      {"NullRunInAMember", Patched(g, "\x05" + I32(1) + Lps("PlayerData") + I32(1) + Lps("songsNotes") + "\x03" + Lps(nrbf::schema::Names().dictionary) + I32(2) + Ref(3),
                                   "\x05" + I32(1) + Lps("PlayerData") + I32(1) + Lps("songsNotes") + "\x03" + Lps(nrbf::schema::Names().dictionary) + I32(2) + "\x0d\x01"),
       "outside an array"},
      {"DanglingReference", Patched(g, Ref(16), Ref(99)), "object 99, which the stream never defines"},
      {"RootNotInTheStream", Patched(g, Header(1), Header(77)), "root object 77"},
      {"SelfReference", Patched(g, I32(2) + Ref(3), I32(2) + Ref(1)), "songsNotes holds an object of type \"PlayerData\""},
      {"DictionaryHoldsItself", Patched(g, Ref(5), Ref(3)), "KeyValuePairs holds an object of type \"System.Collections.Generic.Dictionary"},
      {"ListHoldsItself", Patched(g, Ref(12), Ref(8)), "_items holds an object of type \"System.Collections.Generic.List"},
      {"DuplicatePositiveId", Patched(g, "\x01" + I32(16) + I32(14), "\x01" + I32(15) + I32(14)), "object id 15 is defined twice"},
      {"ClassWithIdOfUnknownMetadata", Patched(g, "\x01" + I32(16) + I32(14), "\x01" + I32(16) + I32(99)), "class of object 99, which has none"},
      {"StringInANoteSlot", Patched(g, Ref(15), Ref(10)), "a list of notes holds a string"},
      {"NoteMemberOfAnotherType", Patched(g, noteTypes, "\x0b\x0f\x0b\x08\x08\x01\x01\x08"), "\"nodeID\" does not hold the type"},
      {"NullNote", Patched(g, Ref(16), "\x0a"), "holds a null note"},
      {"NullKey", Patched(g, "\x06" + I32(10) + Lps("/b.mp3"), "\x0a"), "null key"},
      {"SizeBeyondCapacity", Patched(g, Ref(12) + I32(1) + I32(1), Ref(12) + I32(5) + I32(1)), "has size 5 but room for 4"},
      {"DuplicateKey", Patched(g, Lps("/b.mp3"), Lps("/a.mp3")), "\"/a.mp3\" appears twice"},
      {"InvalidUtf8Key", Patched(g, Lps("/b.mp3"), Lps("/\xc3(.mp3")), "not valid UTF-8"},
      {"OverlongUtf8Key", Patched(g, Lps("/b.mp3"), Lps("/\xc0\xaf.mp3")), "not valid UTF-8"},
      {"SurrogateInKey", Patched(g, Lps("/b.mp3"), Lps("/\xed\xa0\x80.mp3")), "not valid UTF-8"},
      {"Nested10000Deep", Nested(10000), "nested more than 64 deep"},
      {"BytesAfterTheEnd", g + std::string(1, '\0'), "1 bytes follow the end of the stream"},
      {"UnknownLibrary", Patched(g, noteTypes + I32(2), noteTypes + I32(42)), "library 42"},
      {"SharedListsUnfoldPastTheNoteBudget", SharedListStream(300'000, 10), "more notes than a stream of this size can"},
  };
}

class RejectionTest : public ::testing::TestWithParam<Rejected> {};

TEST_P(RejectionTest, IsAnErrorThatSaysWhy) {
  const Result<StoredSongsNotes> read = NrbfSerializer().Deserialize(GetParam().bytes);
  ASSERT_FALSE(read) << "read " << test_support::Summary(read.value());
  // Matching a part of the message proves that the stream failed for the intended reason and not
  // at an earlier check.
  EXPECT_NE(read.error().find(GetParam().reason), std::string::npos) << read.error();
}

INSTANTIATE_TEST_SUITE_P(Save, RejectionTest, ::testing::ValuesIn(RejectedStreams()),
                         [](const auto& info) { return info.param.name; });

TEST(RejectionTest, AStreamCutAtAnyByteIsAnError) {
  const std::string golden = Golden();
  for (std::size_t size = 0; size < golden.size(); ++size) {
    const Result<StoredSongsNotes> read = NrbfSerializer().Deserialize(std::string_view(golden).substr(0, size));
    ASSERT_FALSE(read) << "a stream cut to " << size << " bytes was read";
    ASSERT_FALSE(read.error().empty());
  }
  // The whole stream must read, or the loop above would pass for a reader that refuses everything.
  EXPECT_TRUE(NrbfSerializer().Deserialize(golden));
}

// A well-formed stream and the record it must give. An expected nullopt means the dictionary
// itself is null, which is not the same as an empty one.
struct Accepted {
  std::string name;
  std::string bytes;
  StoredSongsNotes expected;
  friend void PrintTo(const Accepted& c, std::ostream* out) { *out << c.name; }
};

// The float's own bits in the stream's byte order: 0.25 is 3E800000, written 00 00 80 3E.
std::string F32(float value) { return I32(std::bit_cast<std::int32_t>(value)); }

// The golden stream whose notes store their duration as an unknown 8-byte member: the
// members after it sit 4 bytes further on in every note.
std::string WithAWiderUnknownMember(std::string bytes) {
  // The new name makes the member unknown, and the third type byte goes from 08's neighbour 0B to
  // 09, the 8-byte type. Names, types and values must change together, or the stream would no
  // longer describe itself.
  bytes = Patched(bytes, Lps("duration"), Lps("lengthInTicks"));
  bytes = Patched(bytes, "\x0b\x08\x0b\x08\x08\x01\x01\x08", "\x0b\x08\x09\x08\x08\x01\x01\x08");
  // The two words together are the 64-bit value -7. A reader that skipped only 4 bytes would take
  // the -1 for the next member, and the comparison would show it.
  for (const float duration : {0.25f, 0.5f, 0.75f}) bytes = Patched(bytes, F32(duration), I32(-7) + I32(-1));
  return bytes;
}

std::vector<Accepted> AcceptedStreams() {
  const std::string g = Golden();
  // What a reader must give when the stream has no duration: the field's default, 0, with the rest
  // unchanged.
  SongsNotes withoutDuration = GoldenSongs();
  for (auto& [key, notes] : withoutDuration)
    for (NoteData& note : notes) note.duration = 0;
  // Nulling the reference to the pair array gives an empty record, while nulling the dictionary
  // gives none. The shared list under two keys unfolds to 600,000 notes and must be read, where
  // the same list under ten keys is refused, so the note budget has to lie between the two.
  return {
      {"AnotherAssemblyName", Patched(g, Lps(nrbf::schema::kAssembly), Lps("Trilane.Legacy, Version=0.9.2.0, Culture=neutral, PublicKeyToken=null")), GoldenSongs()},
      {"TypesInANamespace",
       Patched(Patched(g, "\x05" + I32(1) + Lps("PlayerData"), "\x05" + I32(1) + Lps("Game.PlayerData")), "\x05" + I32(14) + Lps("NoteData"), "\x05" + I32(14) + Lps("Game.Save+NoteData")),
       GoldenSongs()},
      {"NullKeyValuePairs", Patched(g, Ref(5), "\x0a"), SongsNotes{}},
      {"EmptyKeyValuePairs", Patched(g, "\x07" + I32(5) + '\0' + I32(1) + I32(2), "\x07" + I32(5) + '\0' + I32(1) + I32(0)), SongsNotes{}},
      // One field renamed: it is missing (its default) and the unknown one is ignored.
      {"MissingAndExtraMember", Patched(g, Lps("duration"), Lps("duratioX")), withoutDuration},
      {"WiderUnknownMember", WithAWiderUnknownMember(g), withoutDuration},
      {"NullDictionary", Patched(g, I32(2) + Ref(3), I32(2) + "\x0a"), std::nullopt},
      {"ListSharedByTwoKeysFromAnotherWriter", SharedListStream(300'000, 2),
       SongsNotes{{"/0.mp3", std::vector<NoteData>(300'000)}, {"/1.mp3", std::vector<NoteData>(300'000)}}},
  };
}

class AcceptedTest : public ::testing::TestWithParam<Accepted> {};

TEST_P(AcceptedTest, ReadsTheRecordItHolds) {
  const Result<StoredSongsNotes> read = NrbfSerializer().Deserialize(GetParam().bytes);
  ASSERT_TRUE(read) << read.error();
  EXPECT_TRUE(test_support::SameRecord(read.value(), GetParam().expected)) << test_support::Summary(read.value());
}

INSTANTIATE_TEST_SUITE_P(Save, AcceptedTest, ::testing::ValuesIn(AcceptedStreams()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace trilane
