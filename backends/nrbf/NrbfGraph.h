#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backends/nrbf/ByteReader.h"
#include "backends/nrbf/NrbfFormat.h"

namespace trilane::nrbf {

// One member value or array element of a parsed stream.
struct NrbfValue {
  enum class Kind : std::uint8_t { Null, NullRun, Primitive, Reference };
  Kind kind = Kind::Null;
  PrimitiveType primitive{};  // Primitive
  std::int32_t id = 0;        // Reference: the object; NullRun: how many nulls
  std::uint64_t bits = 0;     // Primitive: the value's little-endian bytes (a Char's code point)
};

// The class description a class record carries, shared by the ClassWithId records after it.
struct NrbfClass {
  std::string_view name;
  std::vector<std::string_view> memberNames;
  std::vector<BinaryType> memberTypes;
  std::vector<PrimitiveType> primitiveTypes;  // per member; meaningful for Primitive members
  // A class whose members are all fixed-size primitives (a note) keeps its objects' members
  // in the stream: `packedSize` is the bytes one takes (0 for every other class) and
  // `memberOffsets` where each member starts in them, then `packedSize`.
  std::uint32_t packedSize = 0;
  std::vector<std::uint32_t> memberOffsets;
};

// Kept small: a save record is hundreds of thousands of notes, one object each.
struct NrbfObject {
  enum class Kind : std::uint8_t { Class, Array, String };
  Kind kind = Kind::Class;
  // Array
  BinaryArrayType arrayType = BinaryArrayType::Single;
  BinaryType elementType = BinaryType::Object;
  std::uint8_t rank = 1;
  std::uint32_t classIndex = 0;  // Class
  // Class: its members in declaration order, or where a packed class's members start in the
  // stream. Array: its elements with runs of nulls kept as one NullRun value; a primitive
  // array keeps none. String: where its text starts in the stream and its size.
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  std::int32_t length = 0;  // Array: elements in all dimensions
};

// Object id -> position. Writers number objects 1, 2, 3, ...: such ids index a vector
// that grows with the objects found (never with an id alone); negative and far-out ids go
// to a hash map.
class NrbfIdIndex {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  // False when the id is taken already.
  bool Insert(std::int32_t id, std::uint32_t index);
  [[nodiscard]] std::uint32_t Find(std::int32_t id) const;

 private:
  std::vector<std::uint32_t> dense_;  // by id; kNone where none
  std::unordered_map<std::int32_t, std::uint32_t> sparse_;
  std::size_t count_ = 0;
};

// Every object of one MS-NRBF stream by id, after the whole stream was read: references
// point at objects that exist, whatever order they came in. Names, texts and packed
// members view the bytes the graph was parsed from, which must outlive it.
class NrbfGraph {
 public:
  // Offsets into the stream are 32-bit.
  static constexpr std::size_t kMaxStreamSize = 0xFFFFFFFF;

  [[nodiscard]] std::int32_t rootId() const { return rootId_; }
  [[nodiscard]] const NrbfObject* Find(std::int32_t id) const;
  [[nodiscard]] const NrbfClass& ClassOf(const NrbfObject& object) const { return classes_[object.classIndex]; }
  // A class object's member in declaration order.
  [[nodiscard]] NrbfValue MemberOf(const NrbfObject& object, std::size_t member) const {
    const NrbfClass& layout = ClassOf(object);
    if (layout.packedSize == 0) return values_[object.first + member];
    NrbfValue value;
    value.kind = NrbfValue::Kind::Primitive;
    value.primitive = layout.primitiveTypes[member];
    const std::uint32_t start = layout.memberOffsets[member];
    value.bits = LittleEndian(bytes_.substr(object.first + start, layout.memberOffsets[member + 1] - start));
    return value;
  }
  // An array's elements.
  [[nodiscard]] std::span<const NrbfValue> ValuesOf(const NrbfObject& object) const {
    return {values_.data() + object.first, object.count};
  }
  [[nodiscard]] std::string_view TextOf(const NrbfObject& string) const { return bytes_.substr(string.first, string.count); }
  [[nodiscard]] std::size_t objectCount() const { return objects_.size(); }

 private:
  friend class NrbfParser;

  std::string_view bytes_;
  std::int32_t rootId_ = 0;
  std::vector<NrbfObject> objects_;
  NrbfIdIndex ids_;  // object id -> index in objects_
  std::vector<NrbfClass> classes_;
  std::vector<NrbfValue> values_;
};

}  // namespace trilane::nrbf
