#pragma once
#include <map>

#include "tools/trilane-content/NoteEvent.h"
#include "tools/trilane-content/Section.h"

namespace trilane {

// What a mode's chart listens to and how busy it gets. Slash runs on the beat (kicks,
// snares, cymbals); Archer shoots along the tune (lead notes first, drums to fill).
struct ChartStyle {
  bool slash = true;
  double minimumGap = 0.3;  // seconds between two notes, so every monster can be met
  double firstNote = 1.5;   // nothing before this: the level needs a moment to start
  std::map<SectionKind, double> density;  // notes per second by section
  std::map<Instrument, int> weight;       // 0 or missing: never a note

  [[nodiscard]] static ChartStyle Slash();
  [[nodiscard]] static ChartStyle Archer();
  [[nodiscard]] static ChartStyle Tutorial();  // a gentle Slash chart for a first-time player
};

}  // namespace trilane
