#pragma once
#include <array>
#include <string>
#include <string_view>

#include "backends/nrbf/NrbfFormat.h"

// The one object graph a save file holds, as the binary formatter of the .NET runtime
// lays it out: a PlayerData whose songsNotes is a
// Dictionary<string, List<NoteData>>, and the classes the runtime uses to store those.
namespace trilane::nrbf::schema {

// Our assembly, as the stream names it. Fixed once: files written by every build carry it.
inline constexpr std::string_view kAssembly = "Trilane, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

inline constexpr std::string_view kPlayerData = "PlayerData";
inline constexpr std::string_view kNoteData = "NoteData";
inline constexpr std::string_view kSongsNotes = "songsNotes";

// Generic type definitions, matched as the start of a full type name whatever the
// assemblies of its arguments are called.
inline constexpr std::string_view kDictionaryDefinition = "System.Collections.Generic.Dictionary`2[";
inline constexpr std::string_view kKeyValuePairDefinition = "System.Collections.Generic.KeyValuePair`2[";
inline constexpr std::string_view kListDefinition = "System.Collections.Generic.List`1[";

// Members of the dictionary, of its pairs and of the list, as the runtime stores them.
inline constexpr std::string_view kVersion = "Version";
inline constexpr std::string_view kComparer = "Comparer";
inline constexpr std::string_view kHashSize = "HashSize";
inline constexpr std::string_view kKeyValuePairs = "KeyValuePairs";
inline constexpr std::string_view kKey = "key";
inline constexpr std::string_view kValue = "value";
inline constexpr std::string_view kItems = "_items";
inline constexpr std::string_view kSize = "_size";
inline constexpr std::string_view kListVersion = "_version";

// NoteData's fields in declaration order, with the type each is stored as.
struct NoteMember {
  std::string_view name;
  PrimitiveType type;
};
inline constexpr std::array<NoteMember, 8> kNoteMembers = {{
    {"timeAppear", PrimitiveType::Single},
    {"nodeID", PrimitiveType::Int32},
    {"duration", PrimitiveType::Single},
    {"stringIndex", PrimitiveType::Int32},
    {"noteOrder", PrimitiveType::Int32},
    {"isSlash", PrimitiveType::Boolean},
    {"isShake", PrimitiveType::Boolean},
    {"numberNoteID", PrimitiveType::Int32},
}};

// The full names the writer puts in the stream.
struct TypeNames {
  std::string list;          // List<NoteData>
  std::string dictionary;    // Dictionary<string, List<NoteData>>
  std::string comparer;      // the default equality comparer of string keys
  std::string keyValuePair;  // KeyValuePair<string, List<NoteData>>
  std::string keyValuePairArray;
  std::string noteArray;  // NoteData[]
};
[[nodiscard]] const TypeNames& Names();

}  // namespace trilane::nrbf::schema
