#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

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
};

struct NrbfObject {
  enum class Kind : std::uint8_t { Class, Array, String };
  Kind kind = Kind::Class;
  std::uint32_t classIndex = 0;  // Class
  // Class: its members in declaration order. Array: its elements with runs of nulls kept
  // as one NullRun value; a primitive array keeps none.
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  // Array
  BinaryArrayType arrayType = BinaryArrayType::Single;
  std::int32_t rank = 1;
  std::int64_t length = 0;  // elements in all dimensions
  BinaryType elementType = BinaryType::Object;
  std::string_view text;  // String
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
// point at objects that exist, whatever order they came in. Names and texts view the
// bytes the graph was parsed from, which must outlive it.
class NrbfGraph {
 public:
  [[nodiscard]] std::int32_t rootId() const { return rootId_; }
  [[nodiscard]] const NrbfObject* Find(std::int32_t id) const;
  [[nodiscard]] const NrbfClass& ClassOf(const NrbfObject& object) const { return classes_[object.classIndex]; }
  [[nodiscard]] std::span<const NrbfValue> ValuesOf(const NrbfObject& object) const {
    return {values_.data() + object.first, object.count};
  }
  [[nodiscard]] std::size_t objectCount() const { return objects_.size(); }

 private:
  friend class NrbfParser;

  std::int32_t rootId_ = 0;
  std::vector<NrbfObject> objects_;
  NrbfIdIndex ids_;  // object id -> index in objects_
  std::vector<NrbfClass> classes_;
  std::vector<NrbfValue> values_;
};

}  // namespace trilane::nrbf
