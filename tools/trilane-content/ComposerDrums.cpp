/*
 * Writes the drum part one bar at a time. Breakdowns and builds have patterns of their own; the
 * other sections play a groove picked by the mood's drum style, in a verse or a chorus version.
 * The section's kind and the bar's place in it decide which drums take part, whether the last beat
 * becomes a fill and where a crash falls. Everything goes through Add, which applies the timing
 * and loudness variation.
 */
#include "tools/trilane-content/Composer.h"

namespace trilane {

namespace {

// One bar of a groove, a character per sixteenth: 'x' hit, 'o' softer, 'g' ghost.
struct Groove {
  // Each row must have 16 characters, because WriteDrumBar indexes it with steps 0 to 15.
  const char* kick;
  const char* snare;
  const char* hat;
  const char* open;
  const char* shaker;
};

struct GroovePair {
  Groove verse;
  Groove chorus;
};

GroovePair GroovesOf(DrumStyle style) {
  switch (style) {
    case DrumStyle::Backbeat:
      return {{"x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "................", "................"},
              {"x...x...x.x.x...", "....x.......x..o", "x.x.x.x.x.x.x.x.", "..x...x...x...x.", "................"}};
    case DrumStyle::BoomBap:
      return {{"x......x..x.....", "....x.......x...", "x.o.x.o.x.o.x.o.", "................", "................"},
              {"x......x.xx.....", "....x.......x..g", "x.oxx.o.x.oxx.o.", "......x.........", "gogogogogogogogo"}};
    case DrumStyle::Funk:
      return {{"x..x......x.....", "....x..g.g..x..g", "xoxoxoxoxoxoxoxo", "................", "................"},
              {"x..x..x...x..x..", "....x..g.g..x..g", "xoxoxoxoxoxoxoxo", "..............x.", "................"}};
    case DrumStyle::Breakbeat:
      return {{"x.........x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "................", "................"},
              {"x.x.......x..x..", "....x..g....x...", "xoxoxoxoxoxoxoxo", "................", "gogogogogogogogo"}};
    case DrumStyle::FourOnFloor:
    default:
      return {{"x...x...x...x...", "....x.......x...", "..x...x...x...x.", "................", "g.g.g.g.g.g.g.g."},
              {"x...x...x...x...", "....x.......x...", "o.o.o.o.o.o.o.o.", "..x...x...x...x.", "gogogogogogogogo"}};
  }
}

// Callers skip '.' themselves and must go on doing so: Add raises any velocity to at least 0.05,
// so a 0 would still become a note. A ghost's 0.3 stays under ChartBuilder's audible limit of
// 0.45, so it is heard but never charted.
float VelocityOf(char mark) {
  switch (mark) {
    case 'x': return 1.0f;
    case 'o': return 0.65f;
    case 'g': return 0.3f;
    default: return 0.0f;
  }
}

}  // namespace

void Composer::WriteDrums(const Section& section) {
  for (int i = 0; i < section.bars; ++i) WriteDrumBar(section, section.firstBar + i, i);
}

void Composer::WriteDrumBar(const Section& section, int bar, int barInSection) {
  if (section.kind == SectionKind::Breakdown) {
    // The floor drops out; a soft shaker comes back for the second half.
    if (barInSection * 2 >= section.bars)
      for (int step = 0; step < 16; step += 2) Add(Instrument::Shaker, bar, step, 1, 0, step % 4 ? 0.25f : 0.4f, 0.004);
    // Leaving here also skips the crash and the fill below, so a breakdown opens without a cymbal;
    // the same goes for builds.
    return;
  }
  if (section.kind == SectionKind::Build) {
    WriteBuildRoll(bar, barInSection);
    return;
  }
  const GroovePair grooves = GroovesOf(mood_.drums);
  const bool big = section.kind == SectionKind::Chorus;
  const Groove& groove = big ? grooves.chorus : grooves.verse;
  const bool firstHalf = barInSection * 2 < section.bars;
  // Later verses come back a little busier than the first.
  bool kick = true, snare = true, hats = true, shaker = big || (section.kind == SectionKind::Verse && section.occurrence > 0);
  // A four-bar intro gets kicks from its third bar and no snare at all; an eight-bar one brings
  // both in at its fifth. The hats play throughout.
  if (section.kind == SectionKind::Intro) {
    kick = !firstHalf;
    snare = !firstHalf && section.bars >= 8;
  }
  if (section.kind == SectionKind::Outro) snare = firstHalf;
  // In a 16-bar section the fills fall in bars 7 and 15, counted from 0; in a 4-bar one, in bar 3.
  const bool fill = (barInSection % 8 == 7 || barInSection == section.bars - 1) && section.kind != SectionKind::Outro &&
                    section.kind != SectionKind::Intro;
  // Kick and snare stop at step 12 to leave the last beat to WriteFill, while hats and shaker play
  // on across it.
  const int grooveEnd = fill ? 12 : 16;
  const float level = big ? 1.0f : 0.85f;  // the chorus hits harder than the verse
  const Instrument backbeat = mood_.drums == DrumStyle::FourOnFloor ? Instrument::Clap : Instrument::Snare;
  for (int step = 0; step < 16; ++step) {
    const std::size_t s = static_cast<std::size_t>(step);
    if (kick && step < grooveEnd && groove.kick[s] != '.') Add(Instrument::Kick, bar, step, 1, 36, VelocityOf(groove.kick[s]) * level, 0.002);
    if (snare && step < grooveEnd && groove.snare[s] != '.') {
      Add(backbeat, bar, step, 1, 38, VelocityOf(groove.snare[s]) * 0.95f * level, 0.003);
      if (big && groove.snare[s] == 'x' && backbeat == Instrument::Snare) Add(Instrument::Clap, bar, step, 1, 39, 0.5f, 0.003);
    }
    if (hats && groove.hat[s] != '.') Add(Instrument::ClosedHat, bar, step, 1, 42, VelocityOf(groove.hat[s]) * 0.8f * level, 0.004);
    if (hats && groove.open[s] != '.') Add(Instrument::OpenHat, bar, step, 2, 46, VelocityOf(groove.open[s]) * 0.7f, 0.004);
    if (shaker && groove.shaker[s] != '.') Add(Instrument::Shaker, bar, step, 1, 70, VelocityOf(groove.shaker[s]) * 0.5f, 0.004);
    // Gives a returning verse soft shaker eighths where its row is empty. The FourOnFloor verse
    // row already fills every even step, so nothing is added there.
    if (shaker && !big && step % 2 == 0 && groove.shaker[s] == '.') Add(Instrument::Shaker, bar, step, 1, 70, 0.25f, 0.004);
  }
  const bool sectionStart = barInSection == 0 && section.kind != SectionKind::Intro;
  // A 16-bar chorus gets an accented crash at 0.9 on bar 0 and a plain one at 0.7 on bar 8. The
  // accent is set on events.back(), so it has to follow the Add directly.
  if (sectionStart || (big && barInSection % 8 == 0)) {
    Add(Instrument::Crash, bar, 0, 16, 49, sectionStart ? 0.9f : 0.7f, 0);
    score_.events.back().accent = sectionStart;
  }
  if (fill) WriteFill(bar);
}

void Composer::WriteFill(int bar) {
  // Last beat of a phrase: a snare pickup or a run down the toms.
  if (rng_.Chance(0.5)) {
    Add(Instrument::Snare, bar, 12, 1, 38, 0.7f, 0.003);
    Add(Instrument::Snare, bar, 14, 1, 38, 0.85f, 0.003);
    Add(Instrument::Snare, bar, 15, 1, 38, 0.6f, 0.003);
  } else {
    const int toms[] = {50, 47, 45, 41};
    for (int i = 0; i < 4; ++i) Add(Instrument::Tom, bar, 12 + i, 1, toms[i], 0.75f + 0.05f * i, 0.003);
  }
  // The groove's own kick has stopped by step 12, so this one anchors the fill without doubling
  // it.
  Add(Instrument::Kick, bar, 12, 1, 36, 0.9f, 0.002);
}

void Composer::WriteBuildRoll(int bar, int barInSection) {
  // Quarter kicks under a snare that doubles its rate every bar into the chorus.
  for (int step = 0; step < 16; step += 4) Add(Instrument::Kick, bar, step, 1, 36, 0.9f, 0.002);
  // The snare plays 4, 4, 8 and then 16 hits in the four bars.
  const int rate = barInSection < 2 ? 4 : (barInSection == 2 ? 2 : 1);
  for (int step = 0; step < 16; step += rate) {
    // Loudness climbs steadily over 64 sixteenths: 0.35 at the start, 0.65 at the third bar and
    // about 0.94 on the last step.
    const float rise = 0.35f + 0.6f * static_cast<float>(barInSection * 16 + step) / 64.0f;
    Add(Instrument::Snare, bar, step, 1, 38, rise, 0.002);
  }
  for (int step = 2; step < 16; step += 4) Add(Instrument::ClosedHat, bar, step, 1, 42, 0.5f, 0.004);
  // The sweep fills the whole fourth bar, ending where the next section begins.
  if (barInSection == 3) Add(Instrument::Sweep, bar, 0, 16, 60, 0.5f, 0);
}

}  // namespace trilane
