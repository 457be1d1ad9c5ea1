#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/desktop/DesktopAnalyticsPlatform.h"
#include "content/SongDataContainer.h"
#include "engine/Result.h"

namespace trilane {

// Generates all the official content from one seed into OUTDIR:
//   OUTDIR/content/  what the content server serves: per song X.mp3, X.json (Slash chart)
//                    and ArcherX.json (Archer chart), and the remote configuration
//                    "remote-config.json" with the game's default values;
//   OUTDIR/assets/   what the game packages: the catalogue "songdata.json", the tutorial
//                    song "tutorial.mp3" with its Slash chart "tutorial.json", and the ten
//                    sound effects.
// Composition and charts are quick and done in order; rendering and encoding run on
// several threads. Every file is written to a temporary name and renamed when complete.
class ContentGenerator {
 public:
  struct Options {
    std::filesystem::path outDir;
    std::uint64_t seed = 1;
    int jobs = 0;  // 0: as many as the machine has, at most eight
  };
  // More threads than there are songs and sounds to render would only wait.
  static constexpr int kMostJobs = 64;

  static constexpr const char* kServedFolder = "content";
  static constexpr const char* kAssetsFolder = "assets";
  static constexpr const char* kCatalogueFile = SongDataContainer::kPackagedFileName;
  static constexpr const char* kTutorialBase = "tutorial";
  static constexpr const char* kRemoteConfigFile = DesktopAnalyticsPlatform::kRemoteConfigFile;
  static constexpr const char* kTutorialName = "Believer";

  explicit ContentGenerator(Options options) : options_(std::move(options)) {}

  // Writes everything; returns one summary line per file set, or the first error.
  [[nodiscard]] Result<std::vector<std::string>> Run() const;

 private:
  Options options_;
};

}  // namespace trilane
