/*
 * Turns a save record into the binary stream, one level of the graph at a time. CheckWritable
 * first refuses records that cannot be encoded, since GraphWriter has no way to report a failure.
 * GraphWriter then writes references before the objects they point to, taking ids from one
 * counter. Each pass works out the ids of its objects from the first id the previous pass noted
 * down, so the passes must run in their given order and walk the songs in the same order.
 * ListCapacity and DictionaryHashSize replay the growth of the runtime's collections to obtain the
 * sizes it would store.
 */
#include "backends/nrbf/PlayerDataWriter.h"

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "backends/nrbf/ByteWriter.h"
#include "backends/nrbf/SaveSchema.h"
#include "backends/nrbf/Utf8.h"

namespace trilane::nrbf {

namespace {

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
// The distance between the ids of two neighbouring lists, which WriteLists steps by. It must equal
// the number of ids WritePairs takes per song.
constexpr std::int32_t kIdsPerPair = 3;  // the pair, its key, its list

// The runtime's table of bucket counts; a dictionary that fills up moves to the first entry
// at least twice its size.
constexpr std::array<std::int32_t, 72> kBucketCounts = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
    131,     163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
    1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
    108631,  130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897,  1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

// Trial division by odd numbers up to the square root. It is used for candidates past the table,
// and the 64-bit product d * d cannot overflow for them.
bool IsPrime(std::int64_t n) {
  if (n % 2 == 0) return n == 2;
  for (std::int64_t d = 3; d * d <= n; d += 2)
    if (n % d == 0) return false;
  return true;
}

// The first bucket count of at least `minimum`: from the table, past it the next prime
// that the runtime accepts (it skips those one above a multiple of 101).
std::int64_t BucketCountAtLeast(std::int64_t minimum) {
  for (std::int32_t count : kBucketCounts)
    if (count >= minimum) return count;
  // Setting the lowest bit starts at an odd number, and steps of two then pass over the even ones.
  for (std::int64_t n = minimum | 1; n < std::numeric_limits<std::int32_t>::max(); n += 2)
    if (IsPrime(n) && (n - 1) % 101 != 0) return n;
  return minimum;
}

// Picks the shortest record for a run of nulls: 1 needs no count, 3 takes a one-byte count, 300 a
// four-byte one. The count must be at least 1.
void WriteNull(ByteWriter& out, std::int64_t count) {
  if (count == 1) {
    out.Record(RecordType::ObjectNull);
  } else if (count <= 255) {
    out.Record(RecordType::ObjectNullMultiple256);
    out.U8(static_cast<std::uint8_t>(count));
  } else {
    out.Record(RecordType::ObjectNullMultiple);
    out.I32(static_cast<std::int32_t>(count));
  }
}

void WriteReference(ByteWriter& out, std::int32_t id) {
  out.Record(RecordType::MemberReference);
  out.I32(id);
}

void WriteClassHead(ByteWriter& out, RecordType type, std::int32_t id, std::string_view name) {
  out.Record(type);
  out.I32(id);
  out.LengthPrefixedString(name);
}

void WriteMemberNames(ByteWriter& out, std::initializer_list<std::string_view> names) {
  out.I32(static_cast<std::int32_t>(names.size()));
  for (std::string_view name : names) out.LengthPrefixedString(name);
}

// Writes one byte per member. The details some types need, a class name or a primitive type, must
// follow after all these bytes, in member order.
void WriteTypes(ByteWriter& out, std::initializer_list<BinaryType> types) {
  for (BinaryType type : types) out.U8(static_cast<std::uint8_t>(type));
}

void WritePrimitive(ByteWriter& out, PrimitiveType type) { out.U8(static_cast<std::uint8_t>(type)); }

// Refers back to the layout of an earlier object of the same class, so metadataId must belong to
// one already written with its member names.
void WriteClassWithId(ByteWriter& out, std::int32_t id, std::int32_t metadataId) {
  out.Record(RecordType::ClassWithId);
  out.I32(id);
  out.I32(metadataId);
}

// Writes the graph in the runtime's order: an object is given its id when the first
// reference to it is written, and referenced objects follow first in, first out. With one
// counter for every id, the order below fixes them all: the dictionary, its comparer and
// pair array; per pair its (negative, being a value type) id, its key and its list; every
// list's item array; every note.
class GraphWriter {
 public:
  explicit GraphWriter(const StoredSongsNotes& record) : record_(record) {}

  // Callable on an rvalue only, as it moves the buffer out and uses up the id counter.
  std::string Write() && {
    out_.Reserve(EstimatedSize());
    WriteHeader();
    out_.Record(RecordType::BinaryLibrary);
    out_.I32(kLibraryId);
    out_.LengthPrefixedString(schema::kAssembly);
    WritePlayerData();
    if (record_) WriteDictionary(*record_);
    out_.Record(RecordType::MessageEnd);
    return std::move(out_).Take();
  }

 private:
  [[nodiscard]] std::size_t EstimatedSize() const {
    std::size_t size = 4096;
    if (!record_) return size;
    // A note takes 40 bytes: 5 for the reference in its item array, 9 for its record head and 26
    // for its fields. The rest is a rough allowance; an estimate that is too low merely costs a
    // reallocation.
    for (const auto& [key, notes] : *record_) size += key.size() + 64 + notes.size() * 40;
    return size;
  }

  void WriteHeader() {
    out_.Record(RecordType::SerializedStreamHeader);
    out_.I32(kRootId);
    out_.I32(-1);
    out_.I32(kMajorVersion);
    out_.I32(kMinorVersion);
  }

  void WritePlayerData() {
    WriteClassHead(out_, RecordType::ClassWithMembersAndTypes, kRootId, schema::kPlayerData);
    WriteMemberNames(out_, {schema::kSongsNotes});
    WriteTypes(out_, {BinaryType::SystemClass});
    out_.LengthPrefixedString(schema::Names().dictionary);
    out_.I32(kLibraryId);
    if (record_) {
      // Takes id 3 for the dictionary. WriteDictionary recovers it as next_ - 1, so no other id
      // may be handed out in between.
      WriteReference(out_, next_++);
    } else {
      out_.Record(RecordType::ObjectNull);
    }
  }

  void WriteDictionary(const SongsNotes& songs) {
    const schema::TypeNames& names = schema::Names();
    const auto count = static_cast<std::int32_t>(songs.size());
    const std::int32_t dictionaryId = next_ - 1;
    const std::int32_t comparerId = next_++;
    WriteClassHead(out_, RecordType::SystemClassWithMembersAndTypes, dictionaryId, names.dictionary);
    // An empty dictionary has no KeyValuePairs member at all, so its name, type, type detail and
    // value are each left out below.
    if (count == 0) {
      WriteMemberNames(out_, {schema::kVersion, schema::kComparer, schema::kHashSize});
      WriteTypes(out_, {BinaryType::Primitive, BinaryType::SystemClass, BinaryType::Primitive});
    } else {
      WriteMemberNames(out_, {schema::kVersion, schema::kComparer, schema::kHashSize, schema::kKeyValuePairs});
      WriteTypes(out_, {BinaryType::Primitive, BinaryType::SystemClass, BinaryType::Primitive, BinaryType::SystemClass});
    }
    // The type details follow in member order, then the values in the same order.
    WritePrimitive(out_, PrimitiveType::Int32);
    out_.LengthPrefixedString(names.comparer);
    WritePrimitive(out_, PrimitiveType::Int32);
    if (count > 0) out_.LengthPrefixedString(names.keyValuePairArray);
    out_.I32(count);  // Version: one change per Add
    WriteReference(out_, comparerId);
    out_.I32(PlayerDataWriter::DictionaryHashSize(count));
    std::int32_t pairsId = 0;
    if (count > 0) WriteReference(out_, pairsId = next_++);

    WriteClassHead(out_, RecordType::SystemClassWithMembersAndTypes, comparerId, names.comparer);
    // The comparer has no members, so a count of 0 completes it.
    out_.I32(0);
    if (count == 0) return;

    // Each pass writes the objects that the one before it referenced. With two songs the pair
    // array is 5, the pairs are -6 and -9, the keys 7 and 10, the lists 8 and 11, the item arrays
    // 12 and 13, and the notes start at 14.
    WritePairs(pairsId, songs);
    WriteLists(songs);
    WriteItemArrays(songs);
    WriteNotes(songs);
  }

  void WritePairs(std::int32_t pairsId, const SongsNotes& songs) {
    const schema::TypeNames& names = schema::Names();
    out_.Record(RecordType::BinaryArray);
    out_.I32(pairsId);
    out_.U8(static_cast<std::uint8_t>(BinaryArrayType::Single));
    out_.I32(1);
    out_.I32(static_cast<std::int32_t>(songs.size()));
    out_.U8(static_cast<std::uint8_t>(BinaryType::SystemClass));
    out_.LengthPrefixedString(names.keyValuePair);
    std::int32_t pairMetadata = 0;
    for (const auto& entry : songs) {
      // The counter itself stays positive; only the id written is negated.
      const std::int32_t pairId = -(next_++);
      // Ids are never 0, so 0 marks that no pair has been written yet. The first pair carries the
      // layout and the others point to its negative id.
      if (pairMetadata == 0) {
        pairMetadata = pairId;
        WriteClassHead(out_, RecordType::SystemClassWithMembersAndTypes, pairId, names.keyValuePair);
        WriteMemberNames(out_, {schema::kKey, schema::kValue});
        WriteTypes(out_, {BinaryType::String, BinaryType::SystemClass});
        out_.LengthPrefixedString(names.list);
      } else {
        WriteClassWithId(out_, pairId, pairMetadata);
      }
      // The key is written in place with an id of its own, while the list is only referenced here
      // and follows in WriteLists.
      out_.Record(RecordType::BinaryObjectString);
      out_.I32(next_++);
      out_.LengthPrefixedString(entry.first);
      if (firstListId_ == 0) firstListId_ = next_;
      WriteReference(out_, next_++);
    }
  }

  // The lists' ids are those the pairs referenced: the last of each pair's three.
  void WriteLists(const SongsNotes& songs) {
    const schema::TypeNames& names = schema::Names();
    std::int32_t listId = firstListId_;
    firstArrayId_ = next_;
    for (const auto& entry : songs) {
      // Taking one id per song here makes the item arrays' ids consecutive, which WriteItemArrays
      // relies on.
      const std::int32_t itemsId = next_++;
      if (listId == firstListId_) {
        WriteClassHead(out_, RecordType::SystemClassWithMembersAndTypes, listId, names.list);
        WriteMemberNames(out_, {schema::kItems, schema::kSize, schema::kListVersion});
        WriteTypes(out_, {BinaryType::Class, BinaryType::Primitive, BinaryType::Primitive});
        out_.LengthPrefixedString(names.noteArray);
        // A member of type Class needs its library id after the class name; the SystemClass
        // members above have a name alone.
        out_.I32(kLibraryId);
        WritePrimitive(out_, PrimitiveType::Int32);
        WritePrimitive(out_, PrimitiveType::Int32);
      } else {
        WriteClassWithId(out_, listId, firstListId_);
      }
      WriteReference(out_, itemsId);
      const auto size = static_cast<std::int32_t>(entry.second.size());
      out_.I32(size);
      out_.I32(size);  // _version: one change per Add
      listId += kIdsPerPair;
    }
  }

  void WriteItemArrays(const SongsNotes& songs) {
    std::int32_t arrayId = firstArrayId_;
    firstNoteId_ = next_;
    for (const auto& entry : songs) {
      const std::int64_t size = static_cast<std::int64_t>(entry.second.size());
      // Five notes give a capacity of 8: five references and a run of three nulls. Four notes fill
      // their array exactly, and an empty list gets an array of length 0, both without a null
      // record.
      const std::int64_t capacity = PlayerDataWriter::ListCapacity(size);
      out_.Record(RecordType::BinaryArray);
      out_.I32(arrayId++);
      out_.U8(static_cast<std::uint8_t>(BinaryArrayType::Single));
      out_.I32(1);
      out_.I32(static_cast<std::int32_t>(capacity));
      out_.U8(static_cast<std::uint8_t>(BinaryType::Class));
      out_.LengthPrefixedString(schema::kNoteData);
      out_.I32(kLibraryId);
      for (std::int64_t i = 0; i < size; ++i) WriteReference(out_, next_++);
      if (capacity > size) WriteNull(out_, capacity - size);
    }
  }

  void WriteNotes(const SongsNotes& songs) {
    std::int32_t noteId = firstNoteId_;
    for (const auto& entry : songs) {
      // Visits the notes in the order in which WriteItemArrays referenced them, so counting up
      // from firstNoteId_ gives each note the id already promised to it.
      for (const NoteData& note : entry.second) {
        if (noteId == firstNoteId_) {
          WriteNoteMetadata(noteId);
        } else {
          WriteClassWithId(out_, noteId, firstNoteId_);
        }
        ++noteId;
        // The values carry no names or tags, so their order and widths must agree with
        // kNoteMembers, which WriteNoteMetadata writes out.
        out_.F32(note.timeAppear);
        out_.I32(note.nodeID);
        out_.F32(note.duration);
        out_.I32(note.stringIndex);
        out_.I32(note.noteOrder);
        out_.Bool(note.isSlash);
        out_.Bool(note.isShake);
        out_.I32(note.numberNoteID);
      }
    }
  }

  void WriteNoteMetadata(std::int32_t noteId) {
    WriteClassHead(out_, RecordType::ClassWithMembersAndTypes, noteId, schema::kNoteData);
    out_.I32(static_cast<std::int32_t>(schema::kNoteMembers.size()));
    for (const auto& member : schema::kNoteMembers) out_.LengthPrefixedString(member.name);
    for (std::size_t i = 0; i < schema::kNoteMembers.size(); ++i) out_.U8(static_cast<std::uint8_t>(BinaryType::Primitive));
    for (const auto& member : schema::kNoteMembers) WritePrimitive(out_, member.type);
    out_.I32(kLibraryId);
  }

  const StoredSongsNotes& record_;
  ByteWriter out_;
  std::int32_t next_ = 3;  // after the root and our library
  std::int32_t firstListId_ = 0;
  std::int32_t firstArrayId_ = 0;
  std::int32_t firstNoteId_ = 0;
};

// The stream numbers every object with an int: a record too large for that cannot be written.
Status CheckWritable(const StoredSongsNotes& record) {
  if (!record) return Status::Ok();
  // Allows 8 for the objects that occur once and 4 per song, for pair, key, list and item array,
  // plus its notes. One song with ten notes counts as 22, while its highest id is 19. The sum is
  // kept in 64 bits, and the limit also keeps the counts cast to 32 bits in range.
  std::int64_t objects = 8;
  for (const auto& [key, notes] : *record) {
    if (!Utf8::IsValid(key)) return Status::Failure("a song path in the save record is not valid UTF-8");
    objects += 4 + static_cast<std::int64_t>(notes.size());
  }
  if (objects > std::numeric_limits<std::int32_t>::max())
    return Status::Failure("the save record holds more notes than the save format can number");
  return Status::Ok();
}

}  // namespace

std::int64_t PlayerDataWriter::ListCapacity(std::int64_t size) {
  if (size == 0) return 0;
  // Nine items grow the capacity from 4 to 8 to 16. Where doubling would pass the largest 32-bit
  // int, the size itself is used.
  std::int64_t capacity = 4;
  while (capacity < size) capacity *= 2;
  return capacity > std::numeric_limits<std::int32_t>::max() ? size : capacity;
}

std::int32_t PlayerDataWriter::DictionaryHashSize(std::int32_t count) {
  std::int64_t buckets = 0;
  // Replays the growth: the table is full when it holds as many entries as buckets, and then moves
  // to the next count of at least double. Ten adds go from 3 to 7 to 17, so 17 is returned; no
  // adds give 0.
  for (std::int64_t filled = 0; filled < count;) {
    buckets = buckets == 0 ? kBucketCounts[0] : BucketCountAtLeast(2 * buckets);
    filled = buckets;
  }
  return static_cast<std::int32_t>(buckets);
}

Result<std::string> PlayerDataWriter::Write(const StoredSongsNotes& record) {
  if (Status writable = CheckWritable(record); !writable) return Result<std::string>::Failure(writable.error());
  return GraphWriter(record).Write();
}

}  // namespace trilane::nrbf
