/*
 * Assembles the full generic type names for the stream out of the schema's constants, nesting the
 * list's name inside those of the dictionary and the pair.
 */
#include "backends/nrbf/SaveSchema.h"

namespace trilane::nrbf::schema {

namespace {

TypeNames MakeNames() {
  const std::string core(kCoreLibrary);
  const std::string stringArgument = "[System.String, " + core + "]";
  TypeNames names;
  // The definition already ends in one bracket; the second encloses the argument with its
  // assembly, and "]]" closes both.
  names.list = std::string(kListDefinition) + "[" + std::string(kNoteData) + ", " + std::string(kAssembly) + "]]";
  const std::string arguments = stringArgument + ",[" + names.list + ", " + core + "]]";
  names.dictionary = std::string(kDictionaryDefinition) + arguments;
  names.comparer = "System.Collections.Generic.GenericEqualityComparer`1[" + stringArgument + "]";
  names.keyValuePair = std::string(kKeyValuePairDefinition) + arguments;
  names.keyValuePairArray = names.keyValuePair + "[]";
  names.noteArray = std::string(kNoteData) + "[]";
  return names;
}

}  // namespace

const TypeNames& Names() {
  // Built on the first call and shared afterwards.
  static const TypeNames names = MakeNames();
  return names;
}

}  // namespace trilane::nrbf::schema
