#pragma once
#include <cstdint>
#include <string>

#include "backends/desktop/DesktopPlatform.h"
#include "engine/Result.h"

namespace CLI {
class App;
}

namespace trilane {

// `trilane --headless --chart FILE --mode slash|archer [--song-audio FILE.mp3] [--theme N]
// [--autoplay] [--miss-every K] [--reaction S] [--lane-change S] [--decline-continue]
// [--seed N] [--difficulty easy|normal]`: plays one level of that
// chart and prints its result as one JSON line.
struct LevelCommandOptions {
  std::string chart;
  std::string mode;
  std::string difficulty = "normal";
  std::string songAudio;
  int theme = 1;
  bool autoplay = false;
  int missEvery = 0;
  float reactionSeconds = 0;
  float laneChangeSeconds = 0;
  bool declineContinue = false;
  uint64_t seed = 1;

  [[nodiscard]] bool requested() const { return !chart.empty(); }
};

void AddLevelCommandOptions(CLI::App& app, LevelCommandOptions& options);

// Makes the chart file of `options` (with its song audio, mode and theme) the level the
// level scenes will play. Fails with "cannot play FILE: reason".
Status UseChartFile(const LevelCommandOptions& options);

// Exit code: 0 with the result line printed, 1 for a chart or data folder that cannot be
// used, 3 when the level never reached its result.
int RunLevelCommand(const LevelCommandOptions& options, const DesktopOptions& desktop);

}  // namespace trilane
