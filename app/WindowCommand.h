#pragma once
#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "app/LevelCommand.h"
#include "app/ScreenOptions.h"

namespace trilane {

struct WindowOptions;

struct LevelWindowOptions {
  std::string screenshot;     // write frame `frames` to this PNG and stop
  int frames = 0;             // stop after this many frames (0: play on)
  std::vector<int> taps;      // frames at which a tap lands in the middle of the screen
  bool software = false;      // the software renderer even when there is a GPU
  bool frameStats = false;    // print at exit how long the frames' work took
  ScreenOptions screen;
};

// Beside the level command's --chart FILE --mode slash|archer [--theme N] [--song-audio
// FILE.mp3]: [--screenshot FILE.png] [--frames N] [--tap FRAME]... [--software] [--frame-stats]
// [--screen WxH] [--safe-area T,R,B,L]
void AddLevelWindowOptions(CLI::App& app, LevelWindowOptions& options);

// Plays the level of the chart in a window (or, headless, without one at a fixed 60
// frames per second). The platform's storage must be installed. Returns the exit code:
// 2 when a window is asked for and there is no display.
int RunLevelWindow(const LevelCommandOptions& level, const LevelWindowOptions& options, bool headless);

}  // namespace trilane
