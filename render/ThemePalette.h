#pragma once
#include "engine/Color.h"

namespace trilane {

// What scenery a theme puts beside the lanes.
enum class Scenery { Meadow, Desert, Snow, Volcano, Crystal, Blossom };

// The colours of one of the six level themes. Theme numbers are 1-based as the songs
// carry them; anything outside 1..6 gets theme 1, as the ground does.
struct ThemePalette {
  Scenery scenery;
  Color fog;          // far ground and sky melt into this
  Color ground;       // the land beside the track
  Color groundAlt;    // its second tone, for patches
  Color track;        // the lane surface
  Color trackAlt;     // every other tile of it
  Color laneLine;     // lines between lanes
  Color curb;         // the track's edges
  Color foliage;      // trees, cacti, crystals...
  Color foliageAlt;
  Color trunk;
  Color glow;         // lit details: lava, crystals, lanterns
  bool glowingLines;  // lane lines that shine (night themes)

  [[nodiscard]] static const ThemePalette& ForTheme(int theme);
  static constexpr int kThemeCount = 6;
};

}  // namespace trilane
