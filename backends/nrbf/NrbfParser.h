#pragma once
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "backends/nrbf/ByteReader.h"
#include "backends/nrbf/NrbfGraph.h"

namespace trilane::nrbf {

// Reads every record type an object graph stream can hold into an NrbfGraph, checking the
// stream as it goes. It is a parser of outside input: lengths are never trusted beyond the
// bytes that remain, nesting is bounded, every id is defined once and every reference
// lands on an object. Anything else is a NrbfError.
class NrbfParser {
 public:
  // Records nested inside a member or an element deeper than this are refused.
  static constexpr int kMaxDepth = 64;

  explicit NrbfParser(std::string_view bytes) : in_(bytes) { graph_.bytes_ = bytes; }
  [[nodiscard]] NrbfGraph Parse() &&;

 private:
  void ReserveFor(std::size_t bytes);
  void ReadHeader();
  void ReadTopLevelRecord(RecordType type);
  [[nodiscard]] RecordType ReadRecordType();
  // A member value or array element that is a record. `nullsAllowed` is how many elements
  // a run of nulls may cover (0 in a member).
  [[nodiscard]] NrbfValue ReadValueRecord(int depth, std::int64_t nullsAllowed);
  // An object record whose type byte was just read; returns its id.
  std::int32_t ReadObject(RecordType type, int depth);
  std::int32_t ReadClass(RecordType type, int depth);
  std::int32_t ReadClassWithId(int depth);
  std::int32_t ReadString();
  std::int32_t ReadBinaryArray(int depth);
  std::int32_t ReadSingleArray(RecordType type, int depth);
  void ReadLibrary();
  void ReadMemberValues(std::uint32_t objectIndex, std::uint32_t classIndex, int depth);
  void ReadElements(std::uint32_t objectIndex, BinaryType elementType, PrimitiveType primitive, int depth);
  [[nodiscard]] NrbfValue ReadPrimitive(PrimitiveType type);
  [[nodiscard]] PrimitiveType ReadPrimitiveType();
  [[nodiscard]] BinaryType ReadBinaryType();
  // Reads a type's additional information; returns the primitive type where it has one.
  PrimitiveType ReadAdditionalInfo(BinaryType type);
  void UseLibrary(std::int32_t libraryId);

  std::uint32_t NewObject(std::int32_t id, NrbfObject::Kind kind);
  void CheckReferences() const;

  ByteReader in_;
  NrbfGraph graph_;
  std::unordered_map<std::int32_t, std::uint32_t> metadata_;  // object id -> class index
  std::unordered_set<std::int32_t> libraries_;
  std::vector<std::int32_t> usedLibraries_;
  std::vector<std::vector<NrbfValue>> scratch_;  // element buffers, one per nesting depth
};

}  // namespace trilane::nrbf
