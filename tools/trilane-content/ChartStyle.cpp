/*
 * Fills the tables ChartBuilder reads to choose notes. A weight counts ten points there and the
 * beat at most five, so among drums the instrument outranks the beat. Instruments left out, such
 * as Bass and ClosedHat, never become chart notes.
 */
#include "tools/trilane-content/ChartStyle.h"

namespace trilane {

ChartStyle ChartStyle::Slash() {
  ChartStyle style;
  style.slash = true;
  // A gap of 0.3 s leaves room for about 3.3 notes per second, above the densest section's 2.4.
  style.minimumGap = 0.3;
  style.density = {{SectionKind::Intro, 1.0},  {SectionKind::Verse, 1.7},     {SectionKind::Build, 2.2},
                   {SectionKind::Chorus, 2.4}, {SectionKind::Breakdown, 1.1}, {SectionKind::Outro, 1.2}};
  style.weight = {{Instrument::Crash, 6}, {Instrument::Snare, 5}, {Instrument::Clap, 5}, {Instrument::Kick, 4},
                  {Instrument::Tom, 4},   {Instrument::Lead, 2},  {Instrument::Keys, 2}, {Instrument::Bell, 2},
                  {Instrument::Pluck, 1}};
  return style;
}

ChartStyle ChartStyle::Archer() {
  ChartStyle style;
  style.slash = false;
  style.minimumGap = 0.24;
  style.density = {{SectionKind::Intro, 0.9},  {SectionKind::Verse, 1.5},     {SectionKind::Build, 1.8},
                   {SectionKind::Chorus, 2.1}, {SectionKind::Breakdown, 1.2}, {SectionKind::Outro, 1.0}};
  style.weight = {{Instrument::Crash, 6}, {Instrument::Lead, 5}, {Instrument::Keys, 5}, {Instrument::Bell, 5},
                  {Instrument::Snare, 3}, {Instrument::Clap, 3}, {Instrument::Tom, 3},  {Instrument::Kick, 2},
                  {Instrument::Pluck, 2}};
  return style;
}

ChartStyle ChartStyle::Tutorial() {
  ChartStyle style = Slash();
  style.minimumGap = 0.6;
  style.firstNote = 3.0;
  // Only the kinds Slash listed are changed, so Ending still has no density; its hit is taken
  // separately by ChartBuilder.
  for (auto& [kind, density] : style.density) density = kind == SectionKind::Chorus ? 1.1 : 0.9;
  return style;
}

}  // namespace trilane
