#pragma once

namespace trilane {

// What happened in a level scene since it loaded, for the result line of a headless run
// and for tests: counts only, never read by the game's own rules.
struct LevelTally {
  int monstersPlaced = 0;
  int kills = 0;
  int heartsLost = 0;
  int continuesOffered = 0;
  bool completed = false;  // the level reached its end (not a game over)
};

}  // namespace trilane
