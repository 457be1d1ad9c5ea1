#pragma once
#include <vector>

#include "tools/trilane-content/Mood.h"
#include "tools/trilane-content/NoteEvent.h"
#include "tools/trilane-content/Section.h"

namespace trilane {

// A composed song: its notes, its form and its length. The renderer and the chart
// builder both read it, which is what keeps every chart note on a sound.
struct Score {
  Mood mood;
  double bpm = 120;
  double length = 0;     // seconds of audio, including the ring-out after the final hit
  double finalHit = 0;   // time of the last note: the end of every chart
  std::vector<Section> sections;
  std::vector<NoteEvent> events;
};

}  // namespace trilane
