/*
 * Turns a parsed object graph into a StoredSongsNotes by walking down from the root: record,
 * dictionary, key-value pair, list, note. Each step looks up members by name, checks what kind of
 * object it finds and passes it to the next step. A mismatch throws a NrbfError out of the whole
 * walk, so the caller gets a complete record or none. One SchemaWalk serves one read, because it
 * carries the note budget that all lists draw on and a cache of where the note fields sit in each
 * class.
 */
#include "backends/nrbf/PlayerDataReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>

#include "backends/nrbf/NrbfError.h"
#include "backends/nrbf/SaveSchema.h"

namespace trilane::nrbf {

namespace {

// Being noreturn lets a value-returning function such as ObjectIn end in a call to this without a
// return statement.
[[noreturn]] void Fail(const std::string& what) { throw NrbfError(what); }

// The type's name without its namespace or enclosing class.
std::string_view SimpleName(std::string_view fullName) {
  // "Game.Save+NoteData" gives "NoteData"; a name without a separator comes back whole.
  const std::size_t cut = fullName.find_last_of(".+");
  return cut == std::string_view::npos ? fullName : fullName.substr(cut + 1);
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

class SchemaWalk {
 public:
  // The budget is the stream's size in bytes, but never below the minimum: a stream of 2,000 bytes
  // still gets 1,000,000 notes.
  SchemaWalk(const NrbfGraph& graph, std::size_t streamSize)
      : graph_(graph), noteBudget_(std::max(streamSize, PlayerDataReader::kMinimumNoteBudget)) {}

  StoredSongsNotes Read() {
    const NrbfObject& root = *graph_.Find(graph_.rootId());
    if (root.kind != NrbfObject::Kind::Class || SimpleName(graph_.ClassOf(root).name) != schema::kPlayerData)
      Fail("the stream holds " + Describe(root) + ", not a PlayerData");
    StoredSongsNotes record;
    const std::optional<NrbfValue> songsNotes = Member(root, schema::kSongsNotes);
    // A songsNotes member that is missing or null is no error: the record keeps its default value.
    if (const NrbfObject* dictionary = songsNotes ? ObjectIn(*songsNotes, "songsNotes") : nullptr)
      record = ReadDictionary(*dictionary);
    return record;
  }

 private:
  [[nodiscard]] std::string Describe(const NrbfObject& object) const {
    switch (object.kind) {
      case NrbfObject::Kind::Class:
        return "an object of type " + Quoted(graph_.ClassOf(object).name);
      case NrbfObject::Kind::Array:
        return "an array";
      case NrbfObject::Kind::String:
        return "a string";
    }
    return "an object";
  }

  // The object a reference value points at; nullptr for null. A primitive where an object
  // belongs is outside the schema.
  [[nodiscard]] const NrbfObject* ObjectIn(const NrbfValue& value, std::string_view slot) const {
    switch (value.kind) {
      case NrbfValue::Kind::Null:
        return nullptr;
      case NrbfValue::Kind::Reference:
        return graph_.Find(value.id);
      // A run of nulls ends up here too, so the loops over array elements test for NullRun first
      // and report it as a null item.
      default:
        Fail(std::string(slot) + " holds a primitive value where an object belongs");
    }
  }

  // The value of the member called `name`, or nothing when the class has none.
  [[nodiscard]] std::optional<NrbfValue> Member(const NrbfObject& object, std::string_view name) const {
    const int index = MemberIndex(graph_.ClassOf(object), name);
    if (index < 0) return std::nullopt;
    return graph_.MemberOf(object, static_cast<std::size_t>(index));
  }

  // Returns -1 when no member has the name. The scan goes on after a match so that a repeated name
  // is refused instead of one of the two being picked silently.
  [[nodiscard]] static int MemberIndex(const NrbfClass& layout, std::string_view name) {
    int found = -1;
    for (std::size_t i = 0; i < layout.memberNames.size(); ++i) {
      if (layout.memberNames[i] != name) continue;
      if (found >= 0) Fail("the type " + Quoted(layout.name) + " has two members named " + Quoted(name));
      found = static_cast<int>(i);
    }
    return found;
  }

  // The definition ends in an opening bracket, so only the generic type is compared and its
  // arguments are left unchecked; the message closes the bracket again with "...]".
  void ExpectClass(const NrbfObject& object, std::string_view definition, std::string_view slot) const {
    if (object.kind != NrbfObject::Kind::Class || !graph_.ClassOf(object).name.starts_with(definition))
      Fail(std::string(slot) + " holds " + Describe(object) + " where the schema has a " + std::string(definition) + "...]");
  }

  // A one-dimensional array of objects, as a List or a Dictionary keeps its items.
  void ExpectObjectArray(const NrbfObject& object, std::string_view slot) const {
    // Only primitive elements are ruled out here. What the items really are is checked one by one
    // as they are read.
    const bool objects = object.kind == NrbfObject::Kind::Array && object.rank == 1 &&
                         object.arrayType == BinaryArrayType::Single && object.elementType != BinaryType::Primitive;
    if (!objects) Fail(std::string(slot) + " holds " + Describe(object) + " where the schema has an array of objects");
  }

  SongsNotes ReadDictionary(const NrbfObject& dictionary) {
    ExpectClass(dictionary, schema::kDictionaryDefinition, "songsNotes");
    SongsNotes songs;
    const std::optional<NrbfValue> pairsValue = Member(dictionary, schema::kKeyValuePairs);
    const NrbfObject* pairs = pairsValue ? ObjectIn(*pairsValue, "KeyValuePairs") : nullptr;
    // Without a pair array the dictionary counts as empty.
    if (!pairs) return songs;
    ExpectObjectArray(*pairs, "KeyValuePairs");
    for (const NrbfValue& element : graph_.ValuesOf(*pairs)) {
      const NrbfObject* pair = element.kind == NrbfValue::Kind::NullRun ? nullptr : ObjectIn(element, "a key-value pair");
      if (!pair) Fail("the dictionary holds a null key-value pair");
      ReadPair(*pair, songs);
    }
    return songs;
  }

  void ReadPair(const NrbfObject& pair, SongsNotes& songs) {
    ExpectClass(pair, schema::kKeyValuePairDefinition, "a key-value pair");
    const std::optional<NrbfValue> keyValue = Member(pair, schema::kKey);
    const NrbfObject* key = keyValue ? ObjectIn(*keyValue, "a key") : nullptr;
    // A pair without a key member is treated like one whose key is null.
    if (!key) Fail("the dictionary holds a null key");
    if (key->kind != NrbfObject::Kind::String) Fail("a key is " + Describe(*key) + ", not a string");
    const std::optional<NrbfValue> listValue = Member(pair, schema::kValue);
    const NrbfObject* list = listValue ? ObjectIn(*listValue, "a value") : nullptr;
    const std::string_view keyText = graph_.TextOf(*key);
    std::string path(keyText);
    if (songs.contains(path)) Fail("the key " + Quoted(path) + " appears twice");
    // A key without a list has no chart: the song's chart is generated again when needed.
    if (list) songs.emplace(std::move(path), ReadList(*list, keyText));
  }

  // Reads the first _size items of the backing array. With _size 5 and an array of length 8, five
  // references are read and the loop stops before the run of three nulls. A null among those first
  // five is an error.
  std::vector<NoteData> ReadList(const NrbfObject& list, std::string_view key) {
    const std::string slot = "the value of " + Quoted(key);
    ExpectClass(list, schema::kListDefinition, slot);
    const std::optional<NrbfValue> sizeValue = Member(list, schema::kSize);
    // A missing _size counts as 0, which gives an empty list whatever the array holds.
    const std::int32_t size = sizeValue ? static_cast<std::int32_t>(Primitive(*sizeValue, PrimitiveType::Int32, "_size")) : 0;
    const std::optional<NrbfValue> itemsValue = Member(list, schema::kItems);
    const NrbfObject* items = itemsValue ? ObjectIn(*itemsValue, "_items") : nullptr;
    if (items) ExpectObjectArray(*items, slot + "._items");
    const std::int64_t capacity = items ? items->length : 0;
    // A missing array has capacity 0, so any size above 0 fails here; this is what makes it valid
    // to dereference items further down.
    if (size < 0 || size > capacity)
      Fail("the list of " + Quoted(key) + " has size " + std::to_string(size) + " but room for " + std::to_string(capacity));
    std::vector<NoteData> notes;
    if (size == 0) return notes;
    // Checked before memory is reserved, and charged again for each key that shares a list. With a
    // budget of 1,000,000, a list of 150,000 notes passes for six keys, leaving 100,000, and fails
    // for the seventh.
    if (static_cast<std::size_t>(size) > noteBudget_) Fail("the lists hold more notes than a stream of this size can");
    noteBudget_ -= static_cast<std::size_t>(size);
    notes.reserve(static_cast<std::size_t>(size));
    for (const NrbfValue& element : graph_.ValuesOf(*items)) {
      if (notes.size() == static_cast<std::size_t>(size)) break;  // past _size: spare capacity
      const NrbfObject* note = element.kind == NrbfValue::Kind::NullRun ? nullptr : ObjectIn(element, "a note");
      if (!note) Fail("the list of " + Quoted(key) + " holds a null note");
      notes.push_back(ReadNote(*note));
    }
    return notes;
  }

  NoteData ReadNote(const NrbfObject& note) {
    if (note.kind != NrbfObject::Kind::Class) Fail("a list of notes holds " + Describe(note));
    const std::array<int, 8>& slots = NoteSlots(note);
    // Fetches a field's raw bits by its position in kNoteMembers, so the numbers below must follow
    // the order of that table. A field the class lacks reads as zero bits, which become 0, 0.0f or
    // false.
    const auto bits = [&](std::size_t field) -> std::uint64_t {
      const int slot = slots[field];
      if (slot < 0) return 0;
      const auto& member = schema::kNoteMembers[field];
      return Primitive(graph_.MemberOf(note, static_cast<std::size_t>(slot)), member.type, member.name);
    };
    NoteData result;
    result.timeAppear = FloatFromBits(bits(0));
    // The cast keeps the low 32 bits, so 0xFFFFFFFF becomes -1.
    result.nodeID = static_cast<std::int32_t>(bits(1));
    result.duration = FloatFromBits(bits(2));
    result.stringIndex = static_cast<std::int32_t>(bits(3));
    result.noteOrder = static_cast<std::int32_t>(bits(4));
    result.isSlash = bits(5) != 0;
    result.isShake = bits(6) != 0;
    result.numberNoteID = static_cast<std::int32_t>(bits(7));
    return result;
  }

  // Where each NoteData field sits in a class, worked out (and the class checked to be a
  // NoteData) once per class description; the notes of a list mostly share the last one.
  const std::array<int, 8>& NoteSlots(const NrbfObject& note) {
    // The pointer is tested as well as the index because 0, the initial lastNoteClass_, can also
    // be a real class index.
    if (lastNoteSlots_ && lastNoteClass_ == note.classIndex) return *lastNoteSlots_;
    auto [entry, added] = noteSlots_.try_emplace(note.classIndex);
    if (added) {
      const NrbfClass& layout = graph_.ClassOf(note);
      if (SimpleName(layout.name) != schema::kNoteData) {
        noteSlots_.erase(entry);
        Fail("a list of notes holds " + Describe(note));
      }
      for (std::size_t field = 0; field < schema::kNoteMembers.size(); ++field)
        entry->second[field] = MemberIndex(layout, schema::kNoteMembers[field].name);
    }
    lastNoteClass_ = note.classIndex;
    // The pointer stays valid as more classes are added: an unordered_map does not move its
    // elements when it rehashes.
    lastNoteSlots_ = &entry->second;
    return entry->second;
  }

  // The stored type must match exactly; nothing is converted, so even a wider integer in an Int32
  // member is refused.
  static std::uint64_t Primitive(const NrbfValue& value, PrimitiveType type, std::string_view member) {
    if (value.kind != NrbfValue::Kind::Primitive || value.primitive != type)
      Fail("the member " + Quoted(member) + " does not hold the type the schema gives it");
    return value.bits;
  }

  // Reinterprets the low 32 bits as a float instead of converting the number: 0x3F800000 gives
  // 1.0f.
  static float FloatFromBits(std::uint64_t bits) {
    const auto word = static_cast<std::uint32_t>(bits);
    float value = 0;
    std::memcpy(&value, &word, sizeof value);
    return value;
  }

  const NrbfGraph& graph_;
  std::size_t noteBudget_;
  std::unordered_map<std::uint32_t, std::array<int, 8>> noteSlots_;
  std::uint32_t lastNoteClass_ = 0;
  const std::array<int, 8>* lastNoteSlots_ = nullptr;
};

}  // namespace

// A new walk for each call starts with a full budget and an empty cache; class indexes mean
// nothing outside their own graph.
StoredSongsNotes PlayerDataReader::Read(const NrbfGraph& graph, std::size_t streamSize) {
  return SchemaWalk(graph, streamSize).Read();
}

}  // namespace trilane::nrbf
