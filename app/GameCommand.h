#pragma once
#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/ScreenOptions.h"

namespace trilane {

class FrameRunner;
class World;

// The whole game from its boot: `trilane [--script FILE] [--headless] [--seed N]
// [--catalogue FILE] [--frames N [--screenshot FILE.png]] [--software]`.
struct GameOptions {
  std::string script;         // the scripted player's steps; empty: a person plays
  std::string cataloguePath;  // empty: the packaged official catalogue
  std::string assetsDir;      // the packaged data
  uint64_t seed = 1;
  std::string screenshot;  // write frame `frames` to this PNG and stop
  int frames = 0;          // stop after this many frames (0: play on)
  bool software = false;
  bool frameStats = false;  // print at exit how long the window's frames took
  ScreenOptions screen;
  // Where the platform adds steps of its own around every frame (a browser page going to
  // the background); empty: the frames as they are.
  std::function<std::unique_ptr<FrameRunner>(World&, std::unique_ptr<FrameRunner>)> aroundFrames;
};

void AddGameOptions(CLI::App& app, GameOptions& options);

// Runs the game (in the window, or headless at 60 frames per game second) until the
// player closes it, a script ends or --frames pass. The platform's storage must be
// installed; `workInFlight` tells whether its backends have work under way outside the game
// thread (headless frames then take their real time). Exit code: 0, 1 for a failed script step or a run that cannot start, 2
// for a script that cannot be read or no display for a window.
int RunGame(const GameOptions& options, const std::function<bool()>& workInFlight, bool headless);

}  // namespace trilane
