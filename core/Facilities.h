#pragma once
#include "platform/Platform.h"

namespace trilane {

// The installed platform facilities, by reference (never null: the null versions stand in
// for any the app or a test did not install).
inline PreferenceStore& Prefs() { return *GetPlatform().prefs; }
inline FileSystem& Files() { return *GetPlatform().files; }
inline ObjectSerializer& Serializer() { return *GetPlatform().serializer; }
inline ApplicationFacts& App() { return *GetPlatform().app; }
inline HttpLoader& Loader() { return *GetPlatform().loader; }
inline AudioDecoder& Decoder() { return *GetPlatform().decoder; }
inline OnsetAnalysis& OnsetAnalyzer() { return *GetPlatform().onsets; }

}  // namespace trilane
