/*
 * Turns an MS-NRBF stream into a graph of objects in one forward pass. Parse reads the header and
 * then top-level records up to the end mark; ReadObject picks the reader for a record, and
 * ReadValueRecord calls back into it for objects nested in members and arrays, one depth further
 * down. Objects, class layouts and values go into three growing vectors of the graph and name each
 * other by index or id, because growth moves them. Libraries and references may be named before
 * they are defined, so they are checked after the last record. Malformed input ends the pass with
 * an NrbfError.
 */
#include "backends/nrbf/NrbfParser.h"

#include <algorithm>
#include <limits>
#include <new>
#include <string>

#include "backends/nrbf/NrbfError.h"

namespace trilane::nrbf {

namespace {

// Bytes a primitive takes in the stream; 0 for those of variable size.
std::size_t FixedSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    // Char and Decimal end up here, and ReadPrimitive tells them apart by type.
    default:
      return 0;
  }
}

// Lays out a class whose members are all fixed-size primitives; leaves any other unpacked.
void PackIfFixed(NrbfClass& layout) {
  // Members of Int32, Boolean and Double give the offsets 0, 4, 5 and 13 and a packed size of 13.
  // A class without members gets size 0 and so counts as unpacked.
  std::uint32_t offset = 0;
  std::vector<std::uint32_t> offsets;
  offsets.reserve(layout.memberTypes.size() + 1);
  for (std::size_t i = 0; i < layout.memberTypes.size(); ++i) {
    const std::size_t size = layout.memberTypes[i] == BinaryType::Primitive ? FixedSize(layout.primitiveTypes[i]) : 0;
    if (size == 0) return;
    offsets.push_back(offset);
    offset += static_cast<std::uint32_t>(size);
  }
  // The closing offset lets MemberOf take the last member's size as the next offset minus its own,
  // like any other member's.
  offsets.push_back(offset);
  layout.packedSize = offset;
  layout.memberOffsets = std::move(offsets);
}

bool IsOffsetArray(BinaryArrayType type) {
  return type == BinaryArrayType::SingleOffset || type == BinaryArrayType::JaggedOffset ||
         type == BinaryArrayType::RectangularOffset;
}

}  // namespace

// Works once per parser: the finished graph is moved out at the end, so the caller has to give the
// parser up as an rvalue.
NrbfGraph NrbfParser::Parse() && {
  // The graph keeps 32-bit offsets into the stream; a save past 4 GiB is too large to load.
  if (graph_.bytes_.size() > NrbfGraph::kMaxStreamSize) throw std::bad_alloc();
  ReserveFor(in_.remaining());
  ReadHeader();
  for (;;) {
    const RecordType type = ReadRecordType();
    if (type == RecordType::MessageEnd) break;
    ReadTopLevelRecord(type);
  }
  if (!in_.AtEnd()) in_.Fail(std::to_string(in_.remaining()) + " bytes follow the end of the stream");
  // This waits for the end of the stream because a library may be defined after the class that
  // names it.
  for (std::int32_t library : usedLibraries_)
    if (!libraries_.contains(library)) in_.Fail("a class names library " + std::to_string(library) + ", which the stream never defines");
  CheckReferences();
  if (!graph_.Find(graph_.rootId_)) in_.Fail("the root object " + std::to_string(graph_.rootId_) + " is not in the stream");
  // The graph is a member, so a plain return would copy it.
  return std::move(graph_);
}

// A save record is mostly small objects of a few members each: room for as many as a
// stream of this size typically holds spares growing the graph many times over.
void NrbfParser::ReserveFor(std::size_t bytes) {
  // By this guess 3200 bytes reserve 100 objects and 800 values. It follows the size of the data,
  // not a count claimed inside it, and the vectors still grow if it is too low.
  constexpr std::size_t kBytesPerObject = 32, kBytesPerValue = 4;
  graph_.objects_.reserve(bytes / kBytesPerObject);
  graph_.values_.reserve(bytes / kBytesPerValue);
}

void NrbfParser::ReadHeader() {
  if (in_.AtEnd()) in_.Fail("the data is empty");
  if (ReadRecordType() != RecordType::SerializedStreamHeader) in_.Fail("the stream does not start with its header");
  // Taken as it stands; Parse looks the object up once the whole stream is read.
  graph_.rootId_ = in_.I32();
  (void)in_.I32();  // header id: only remoting messages use it
  const std::int32_t major = in_.I32();
  const std::int32_t minor = in_.I32();
  if (major != kMajorVersion || minor != kMinorVersion)
    in_.Fail("the stream is version " + std::to_string(major) + "." + std::to_string(minor) + ", not 1.0");
}

RecordType NrbfParser::ReadRecordType() {
  const std::uint8_t type = in_.U8();
  // 21 and 22 are the remoting call and return records, which lie apart from the other codes. They
  // pass here so that ReadObject can refuse them with a clearer reason.
  if (type > static_cast<std::uint8_t>(RecordType::ArraySingleString) && type != 21 && type != 22)
    in_.Fail("unknown record type " + std::to_string(type));
  return static_cast<RecordType>(type);
}

// The id ReadObject returns is dropped, as the object is already in the graph and nothing at this
// level holds it.
void NrbfParser::ReadTopLevelRecord(RecordType type) {
  if (type == RecordType::BinaryLibrary) {
    ReadLibrary();
    return;
  }
  (void)ReadObject(type, 0);
}

std::int32_t NrbfParser::ReadObject(RecordType type, int depth) {
  // Nested records are read by recursion, so this limit keeps a deeply nested stream from using up
  // the call stack.
  if (depth > kMaxDepth) in_.Fail("records are nested more than " + std::to_string(kMaxDepth) + " deep");
  switch (type) {
    case RecordType::ClassWithId:
      return ReadClassWithId(depth);
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
      return ReadClass(type, depth);
    case RecordType::BinaryObjectString:
      return ReadString();
    case RecordType::BinaryArray:
      return ReadBinaryArray(depth);
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString:
      return ReadSingleArray(type, depth);
    case RecordType::MethodCall:
    case RecordType::MethodReturn:
      in_.Fail("a remoting message record has no place in an object graph");
    // Nulls, references and typed primitives get here only from the top level, since
    // ReadValueRecord handles them itself. A second header, or an end mark inside an object, is
    // refused here as well.
    default:
      in_.Fail("record type " + std::to_string(static_cast<int>(type)) + " cannot stand here");
  }
}

// `nullsAllowed` is the number of array slots still to fill. Members pass 0: they accept a single
// ObjectNull but no run of them.
NrbfValue NrbfParser::ReadValueRecord(int depth, std::int64_t nullsAllowed) {
  for (;;) {
    const RecordType type = ReadRecordType();
    NrbfValue value;
    switch (type) {
      case RecordType::BinaryLibrary:
        ReadLibrary();  // may come just before the class record that uses it
        continue;
      case RecordType::ObjectNull:
        return value;
      case RecordType::ObjectNullMultiple256:
      case RecordType::ObjectNullMultiple: {
        const std::int64_t count = type == RecordType::ObjectNullMultiple256 ? in_.U8() : in_.I32();
        if (nullsAllowed == 0) in_.Fail("a run of nulls stands outside an array");
        if (count <= 0) in_.Fail("a run of " + std::to_string(count) + " nulls");
        // ReadElements counts on this limit to end exactly at the array's length.
        if (count > nullsAllowed) in_.Fail("a run of " + std::to_string(count) + " nulls is longer than its array");
        value.kind = NrbfValue::Kind::NullRun;
        value.id = static_cast<std::int32_t>(count);
        return value;
      }
      case RecordType::MemberPrimitiveTyped:
        return ReadPrimitive(ReadPrimitiveType());
      case RecordType::MemberReference:
        value.kind = NrbfValue::Kind::Reference;
        value.id = in_.I32();
        return value;
      default:
        value.kind = NrbfValue::Kind::Reference;
        // The nested object goes into the graph on its own and the value keeps just its id, so an
        // object written in place looks the same to the graph's readers as one referred to.
        value.id = ReadObject(type, depth + 1);
        return value;
    }
  }
}

// Called before an object's contents are read, so a nested object that repeats the id is refused.
// Callers hold on to the index, not a reference, because nested objects may make objects_ grow and
// move.
std::uint32_t NrbfParser::NewObject(std::int32_t id, NrbfObject::Kind kind) {
  if (id == 0) in_.Fail("an object has id 0");
  // The position the new object is about to take, so it must be read before the object is added.
  const auto index = static_cast<std::uint32_t>(graph_.objects_.size());
  if (!graph_.ids_.Insert(id, index)) in_.Fail("object id " + std::to_string(id) + " is defined twice");
  graph_.objects_.emplace_back().kind = kind;
  return index;
}

void NrbfParser::ReadLibrary() {
  const std::int32_t id = in_.I32();
  (void)in_.LengthPrefixedString();  // any name: files from other builds name their assembly differently
  if (!libraries_.insert(id).second) in_.Fail("library id " + std::to_string(id) + " is defined twice");
}

// Only noted for the check in Parse; an id used by several classes is simply listed several times.
void NrbfParser::UseLibrary(std::int32_t libraryId) { usedLibraries_.push_back(libraryId); }

BinaryType NrbfParser::ReadBinaryType() {
  const std::uint8_t type = in_.U8();
  if (type > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) in_.Fail("unknown member type " + std::to_string(type));
  return static_cast<BinaryType>(type);
}

PrimitiveType NrbfParser::ReadPrimitiveType() {
  const std::uint8_t type = in_.U8();
  // Codes start at 1 and leave out 4, so an upper limit alone would let two unknown codes through.
  const bool known = type >= 1 && type <= static_cast<std::uint8_t>(PrimitiveType::UInt64) && type != 4;
  if (!known) in_.Fail("unknown primitive type " + std::to_string(type));
  return static_cast<PrimitiveType>(type);
}

// Class names are not kept, but they must still be read, or the next read would start in the
// middle of one.
PrimitiveType NrbfParser::ReadAdditionalInfo(BinaryType type) {
  switch (type) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      return ReadPrimitiveType();
    case BinaryType::SystemClass:
      (void)in_.LengthPrefixedString();
      break;
    case BinaryType::Class:
      (void)in_.LengthPrefixedString();
      UseLibrary(in_.I32());
      break;
    default:
      break;
  }
  return PrimitiveType{};
}

// The reads follow the record's order: id, name, member names, types, library, values. The layout
// must be complete and stored before the values, which are read by it.
std::int32_t NrbfParser::ReadClass(RecordType type, int depth) {
  const std::int32_t id = in_.I32();
  const std::uint32_t index = NewObject(id, NrbfObject::Kind::Class);
  NrbfClass layout;
  layout.name = in_.LengthPrefixedString();
  const std::int32_t count = in_.I32();
  // Every member name takes at least one byte, so a count past the bytes left is a lie.
  if (count < 0 || static_cast<std::size_t>(count) > in_.remaining())
    in_.Fail("a class claims " + std::to_string(count) + " members");
  layout.memberNames.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) layout.memberNames.push_back(in_.LengthPrefixedString());
  const bool typed = type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
  // Records without type information keep these defaults, so ReadMemberValues reads each of their
  // members as a record of its own.
  layout.memberTypes.assign(static_cast<std::size_t>(count), BinaryType::Object);
  layout.primitiveTypes.assign(static_cast<std::size_t>(count), PrimitiveType{});
  if (typed) {
    // The stream lists the types of all members first and the extra details of all members after
    // them, so the two loops cannot be merged.
    for (auto& memberType : layout.memberTypes) memberType = ReadBinaryType();
    for (std::size_t i = 0; i < layout.memberTypes.size(); ++i) layout.primitiveTypes[i] = ReadAdditionalInfo(layout.memberTypes[i]);
  }
  if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) UseLibrary(in_.I32());
  PackIfFixed(layout);
  const auto classIndex = static_cast<std::uint32_t>(graph_.classes_.size());
  graph_.classes_.push_back(std::move(layout));
  // Later ClassWithId records find the layout by this object's id. It is entered before the
  // members are read, so a nested object of the same class, such as the next node of a list, can
  // already use it.
  metadata_.emplace(id, classIndex);
  graph_.objects_[index].classIndex = classIndex;
  ReadMemberValues(index, classIndex, depth);
  return id;
}

std::int32_t NrbfParser::ReadClassWithId(int depth) {
  const std::int32_t id = in_.I32();
  const std::int32_t metadataId = in_.I32();
  // Unlike a reference, this id must belong to an earlier record, since the layout is needed now
  // to read the members. Only objects that carried a class description have an entry.
  const auto found = metadata_.find(metadataId);
  if (found == metadata_.end()) in_.Fail("a record reuses the class of object " + std::to_string(metadataId) + ", which has none");
  const std::uint32_t index = NewObject(id, NrbfObject::Kind::Class);
  graph_.objects_[index].classIndex = found->second;
  ReadMemberValues(index, found->second, depth);
  return id;
}

void NrbfParser::ReadMemberValues(std::uint32_t objectIndex, std::uint32_t classIndex, int depth) {
  const std::size_t count = graph_.classes_[classIndex].memberTypes.size();
  // Every member takes at least one byte, a packed object all of its bytes.
  const std::size_t packedSize = graph_.classes_[classIndex].packedSize;
  // Checked before values_ is resized, so a short stream cannot ask for room for members it has no
  // bytes for.
  if (std::max(count, packedSize) > in_.remaining()) in_.Fail("the members of an object run past the end of the data");
  // Valid only until the loop below, where a nested record may grow objects_ and move the object.
  NrbfObject& object = graph_.objects_[objectIndex];
  object.count = static_cast<std::uint32_t>(count);
  if (packedSize > 0) {  // a note: its members stay in the stream, read when asked for
    object.first = static_cast<std::uint32_t>(in_.offset());
    (void)in_.Take(packedSize);
    return;
  }
  const auto first = static_cast<std::uint32_t>(graph_.values_.size());
  // All slots are taken up front so that the members stay side by side; values of nested objects
  // go behind them.
  graph_.values_.resize(graph_.values_.size() + count);
  object.first = first;
  for (std::size_t i = 0; i < count; ++i) {
    // Nested records may grow classes_ and values_: index them afresh each time.
    const NrbfClass& layout = graph_.classes_[classIndex];
    const NrbfValue value = layout.memberTypes[i] == BinaryType::Primitive ? ReadPrimitive(layout.primitiveTypes[i])
                                                                           : ReadValueRecord(depth, 0);
    // Indexed after the read has returned, because that read may have moved values_.
    graph_.values_[first + i] = value;
  }
}

std::int32_t NrbfParser::ReadString() {
  const std::int32_t id = in_.I32();
  const std::uint32_t index = NewObject(id, NrbfObject::Kind::String);
  const std::string_view text = in_.LengthPrefixedString();
  // The text is a view into the stream, so the distance between the pointers is its offset. This
  // needs in_ to read the very bytes that graph_.bytes_ views.
  graph_.objects_[index].first = static_cast<std::uint32_t>(text.data() - graph_.bytes_.data());
  graph_.objects_[index].count = static_cast<std::uint32_t>(text.size());
  return id;
}

std::int32_t NrbfParser::ReadBinaryArray(int depth) {
  const std::int32_t id = in_.I32();
  const std::uint32_t index = NewObject(id, NrbfObject::Kind::Array);
  const std::uint8_t arrayType = in_.U8();
  if (arrayType > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset))
    in_.Fail("unknown array type " + std::to_string(arrayType));
  const std::int32_t rank = in_.I32();
  // The upper limit also keeps the rank within the eight bits NrbfObject has for it.
  if (rank < 1 || rank > 32) in_.Fail("an array of rank " + std::to_string(rank));
  std::int64_t length = 1;
  for (std::int32_t i = 0; i < rank; ++i) {
    const std::int32_t dimension = in_.I32();
    if (dimension < 0) in_.Fail("an array length of " + std::to_string(dimension));
    // The product cannot overflow 64 bits, as both factors stay below 2^31. Dimensions 3 and 4
    // give 12 elements, 70000 and 40000 give 2800000000 and are refused, and a zero dimension
    // makes the array empty.
    length *= dimension;
    if (length > std::numeric_limits<std::int32_t>::max()) in_.Fail("an array has more elements than the format allows");
  }
  // Only these kinds carry a lower bound for each dimension; the bounds are read past and not
  // kept.
  if (IsOffsetArray(static_cast<BinaryArrayType>(arrayType)))
    for (std::int32_t i = 0; i < rank; ++i) (void)in_.I32();
  const BinaryType elementType = ReadBinaryType();
  const PrimitiveType primitive = ReadAdditionalInfo(elementType);
  // Taken after the type information, which adds no objects, and not used after ReadElements,
  // which may add some.
  NrbfObject& array = graph_.objects_[index];
  array.arrayType = static_cast<BinaryArrayType>(arrayType);
  array.rank = static_cast<std::uint8_t>(rank);
  array.length = static_cast<std::int32_t>(length);
  array.elementType = elementType;
  ReadElements(index, elementType, primitive, depth);
  return id;
}

std::int32_t NrbfParser::ReadSingleArray(RecordType type, int depth) {
  const std::int32_t id = in_.I32();
  const std::uint32_t index = NewObject(id, NrbfObject::Kind::Array);
  const std::int32_t length = in_.I32();
  if (length < 0) in_.Fail("an array length of " + std::to_string(length));
  // The record type alone says what the elements are, except for primitives, whose type follows
  // the length. Array type and rank keep their defaults, Single and 1.
  BinaryType elementType = type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
  PrimitiveType primitive{};
  if (type == RecordType::ArraySinglePrimitive) {
    elementType = BinaryType::Primitive;
    primitive = ReadPrimitiveType();
  }
  NrbfObject& array = graph_.objects_[index];
  array.length = length;
  array.elementType = elementType;
  ReadElements(index, elementType, primitive, depth);
  return id;
}

void NrbfParser::ReadElements(std::uint32_t objectIndex, BinaryType elementType, PrimitiveType primitive, int depth) {
  const std::int64_t length = graph_.objects_[objectIndex].length;
  if (elementType == BinaryType::Primitive) {
    const std::size_t size = FixedSize(primitive);
    // Finds a false length before the loop starts: 1000 Doubles need 8000 bytes. Elements of
    // variable size have no such total and fail at the read that runs out of bytes.
    if (size > 0 && static_cast<std::uint64_t>(length) * size > in_.remaining())
      in_.Fail("an array of " + std::to_string(length) + " values runs past the end of the data");
    // The values are read to check them and move past them; first and count stay 0.
    for (std::int64_t i = 0; i < length; ++i) (void)ReadPrimitive(primitive);
    return;
  }
  // Elements are gathered aside because nested objects add their own values to values_ meanwhile,
  // which would split this array's run. Each depth has its own buffer, and it is moved out since a
  // deeper array may resize scratch_.
  if (scratch_.size() <= static_cast<std::size_t>(depth)) scratch_.resize(static_cast<std::size_t>(depth) + 1);
  std::vector<NrbfValue> elements = std::move(scratch_[static_cast<std::size_t>(depth)]);
  elements.clear();
  // An array of 10 holding a reference, a run of 8 nulls and a reference fills 1, 9, then 10 slots
  // but stores three values, so count can be smaller than length.
  for (std::int64_t filled = 0; filled < length;) {
    const NrbfValue element = ReadValueRecord(depth, length - filled);
    filled += element.kind == NrbfValue::Kind::NullRun ? element.id : 1;
    elements.push_back(element);
  }
  NrbfObject& array = graph_.objects_[objectIndex];
  array.first = static_cast<std::uint32_t>(graph_.values_.size());
  array.count = static_cast<std::uint32_t>(elements.size());
  graph_.values_.insert(graph_.values_.end(), elements.begin(), elements.end());
  // Handed back so that the next array at this depth reuses its memory.
  scratch_[static_cast<std::size_t>(depth)] = std::move(elements);
}

NrbfValue NrbfParser::ReadPrimitive(PrimitiveType type) {
  NrbfValue value;
  value.kind = NrbfValue::Kind::Primitive;
  value.primitive = type;
  if (const std::size_t size = FixedSize(type); size > 0) {
    value.bits = in_.Fixed(size);
  } else if (type == PrimitiveType::Char) {
    // Takes as many bytes as the character's UTF-8 form has; bits then holds the code point, not
    // those bytes.
    value.bits = in_.Utf8Char();
  } else if (type == PrimitiveType::Decimal) {
    (void)in_.LengthPrefixedString();  // a decimal travels as text; nothing in a save record is one
  } else {
    in_.Fail("primitive type " + std::to_string(static_cast<int>(type)) + " has no value");
  }
  return value;
}

void NrbfParser::CheckReferences() const {
  // Members and array elements both lie in values_, so one pass covers them. The kind is tested
  // first because a NullRun keeps its length in the same id field.
  for (const NrbfValue& value : graph_.values_)
    if (value.kind == NrbfValue::Kind::Reference && !graph_.Find(value.id))
      in_.Fail("a reference to object " + std::to_string(value.id) + ", which the stream never defines");
}

}  // namespace trilane::nrbf
