#pragma once
#include <stdexcept>
#include <string>

#include "platform/Platform.h"

namespace trilane {

// The installed platform facilities, by reference. Using one that the app (or a test) has
// not installed is a wiring fault, reported loudly instead of as a null dereference.
template <typename T>
T& RequireFacility(T* facility, const char* name) {
  if (!facility) throw std::logic_error(std::string("no ") + name + " installed in the platform");
  return *facility;
}

inline PreferenceStore& Prefs() { return RequireFacility(GetPlatform().prefs, "preference store"); }
inline FileSystem& Files() { return RequireFacility(GetPlatform().files, "file system"); }
inline ObjectSerializer& Serializer() { return RequireFacility(GetPlatform().serializer, "binary object serializer"); }
inline ApplicationFacts& App() { return RequireFacility(GetPlatform().app, "application facts"); }
inline HttpLoader& Loader() { return RequireFacility(GetPlatform().loader, "HTTP/file loader"); }
inline AudioDecoder& Decoder() { return RequireFacility(GetPlatform().decoder, "audio decoder"); }
inline OnsetAnalysis& OnsetAnalyzer() { return RequireFacility(GetPlatform().onsets, "onset analysis"); }

}  // namespace trilane
