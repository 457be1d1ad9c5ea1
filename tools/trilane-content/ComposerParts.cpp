/*
 * Writes the accompaniment of a section bar by bar: bass, chords and arpeggio, each reading the
 * bar's root from ChordAt and emitting notes through Add. The section kind decides which parts
 * play and how densely, and the mood picks the bass and chord style. The chord and arpeggio
 * writers hand each voicing to the next Voicing call, starting afresh in every section. Bar chords
 * must be planned before any of them runs.
 */
#include "tools/trilane-content/Composer.h"

namespace trilane {

namespace {

// Root, Fifth and Octave refer to the current bar's chord, Approach to the chord of the following
// bar.
enum class Tone { Root, Fifth, Octave, Approach };

struct BassNote {
  int step;
  int length;
  Tone tone;
};

// Gives a one-bar pattern in sixteenths, without pitches; WriteBass resolves the tones against the
// chords. Approach notes sit at step 14 so that they lead straight into the next bar.
std::vector<BassNote> BassLine(BassStyle style) {
  switch (style) {
    case BassStyle::Drive:
      return {{0, 2, Tone::Root}, {2, 2, Tone::Root}, {4, 2, Tone::Root}, {6, 2, Tone::Root},
              {8, 2, Tone::Root}, {10, 2, Tone::Root}, {12, 2, Tone::Octave}, {14, 2, Tone::Root}};
    case BassStyle::Sustained:
      return {{0, 9, Tone::Root}, {10, 4, Tone::Fifth}, {14, 2, Tone::Approach}};
    case BassStyle::Syncopated:
      return {{0, 3, Tone::Root}, {3, 1, Tone::Octave}, {6, 2, Tone::Root}, {8, 2, Tone::Fifth},
              {10, 3, Tone::Root}, {13, 1, Tone::Octave}, {14, 2, Tone::Approach}};
    case BassStyle::Rolling:
      return {{0, 6, Tone::Root}, {6, 4, Tone::Root}, {10, 4, Tone::Fifth}, {14, 2, Tone::Octave}};
    case BassStyle::Offbeat:
    default:
      return {{2, 2, Tone::Root}, {6, 2, Tone::Root}, {10, 2, Tone::Root}, {14, 2, Tone::Octave}};
  }
}

}  // namespace

void Composer::WriteBass(const Section& section) {
  // Short intros have no bass at all; longer ones bring it in for the second half, so eight bars
  // are silent for four.
  if (section.kind == SectionKind::Intro && section.bars < 8) return;
  for (int i = 0; i < section.bars; ++i) {
    const int bar = section.firstBar + i;
    const int root = ChordAt(bar);
    // With an odd bar count the middle bar belongs to the first half: of five bars, three do.
    const bool firstHalf = i * 2 < section.bars;
    if (section.kind == SectionKind::Intro && firstHalf) continue;
    if (section.kind == SectionKind::Breakdown) {
      if (!firstHalf) Add(Instrument::Bass, bar, 0, 15, BassPitch(root), 0.55f, 0);
      continue;
    }
    if (section.kind == SectionKind::Build) {
      for (int step = 0; step < 16; step += 4) Add(Instrument::Bass, bar, step, 3, BassPitch(root), 0.8f, 0.003);
      continue;
    }
    if (section.kind == SectionKind::Outro && !firstHalf) {
      Add(Instrument::Bass, bar, 0, 14, BassPitch(root), 0.7f, 0);
      continue;
    }
    // The last bar of the song has no successor, so the approach note then heads for degree 0.
    const int next = bar + 1 < static_cast<int>(barChords_.size()) ? ChordAt(bar + 1) : 0;
    for (const BassNote& note : BassLine(mood_.bass)) {
      int pitch = BassPitch(root);
      // The interval is measured in the scale and added to the bass root, so the fifth lies above
      // that root and follows the key: in a major scale 7 semitones on the first degree, 6 on the
      // seventh.
      if (note.tone == Tone::Fifth) pitch = BassPitch(root) + (harmony_.Pitch(root + 4) - harmony_.Pitch(root));
      if (note.tone == Tone::Octave) pitch += 12;
      // When both roots have the same pitch, the approach comes from below.
      if (note.tone == Tone::Approach) {
        // A scale step next to the coming root, on the side the line is heading from.
        pitch = BassPitch(next + (BassPitch(next) >= BassPitch(root) ? -1 : 1));
      }
      Add(Instrument::Bass, bar, note.step, note.length * 0.9, pitch, note.step % 4 == 0 ? 0.9f : 0.75f, 0.003);
    }
  }
}

void Composer::WriteChords(const Section& section) {
  std::vector<int> previous;
  for (int i = 0; i < section.bars; ++i) {
    const int bar = section.firstBar + i;
    // `previous` is empty in the first bar; afterwards it holds the last voicing, which lets
    // Voicing relate one chord to the next.
    const std::vector<int> voicing = harmony_.Voicing(ChordAt(bar), mood_.sevenths, 62, previous);
    previous = voicing;
    const bool big = section.kind == SectionKind::Chorus;
    float level = big ? 0.8f : 0.6f;
    if (section.kind == SectionKind::Breakdown) level = 0.85f;
    // The intro swells bar by bar from 0.5 towards 0.8: over eight bars the last one reaches about
    // 0.76.
    if (section.kind == SectionKind::Intro) level = 0.5f + 0.3f * static_cast<float>(i) / static_cast<float>(section.bars);
    // A pad carries the harmony in every mood's quiet parts and in the pad moods always.
    const bool pad = mood_.chords == ChordStyle::Pad || section.kind == SectionKind::Breakdown ||
                     section.kind == SectionKind::Intro || (big && mood_.chords == ChordStyle::Stabs);
    for (int pitch : voicing) {
      // A length of 16.5 sixteenths runs slightly past the bar line, so consecutive pads overlap
      // without a gap. Outside the pad moods the level drops to 0.6 of the chord level.
      if (pad) Add(Instrument::Pad, bar, 0, 16.5, pitch, level * (mood_.chords == ChordStyle::Pad ? 1.0f : 0.6f), 0);
      // These branches are independent of the pad, so a breakdown in a Keys mood has both, while
      // an intro has the pad alone.
      if (mood_.chords == ChordStyle::Keys && section.kind != SectionKind::Intro) {
        Add(Instrument::Keys, bar, 0, 9, pitch, level, 0.004);
        Add(Instrument::Keys, bar, 10, 6, pitch, level * 0.7f, 0.004);
      }
      if (mood_.chords == ChordStyle::Stabs && section.kind != SectionKind::Intro &&
          section.kind != SectionKind::Breakdown) {
        for (int step : big ? std::vector<int>{0, 3, 6, 10, 12} : std::vector<int>{0, 6, 10})
          Add(Instrument::Keys, bar, step, 1.5, pitch, level * (step == 0 ? 1.0f : 0.75f), 0.003);
      }
    }
  }
}

void Composer::WriteArpeggio(const Section& section) {
  const bool plays = section.kind == SectionKind::Chorus || section.kind == SectionKind::Breakdown ||
                     section.kind == SectionKind::Outro || (section.kind == SectionKind::Intro && section.bars >= 8);
  if (!plays) return;
  const int rate = bpm_ >= 135 ? 2 : 1;  // sixteenths, or eighths when the tempo is high
  static const std::vector<std::vector<int>> shapes{{0, 1, 2, 3}, {0, 1, 2, 3, 2, 1}, {0, 2, 1, 3}, {3, 2, 1, 0}};
  // One shape serves the whole section. The draw comes after the early return, so sections without
  // an arpeggio use up no random number.
  const std::vector<int>& shape = rng_.Pick(shapes);
  std::vector<int> previous;
  // Runs on across bar lines: after 16 steps the six-note shape starts the next bar at its fifth
  // entry, since 16 % 6 is 4.
  int index = 0;
  for (int i = 0; i < section.bars; ++i) {
    const int bar = section.firstBar + i;
    if (section.kind == SectionKind::Intro && i * 2 < section.bars) continue;
    std::vector<int> tones = harmony_.Voicing(ChordAt(bar), false, 66, previous);
    // Saved before the octave is appended, so the next voicing is built from chord tones alone.
    previous = tones;
    // With a triad this makes four tones, matching the shape indices 0 to 3; the modulo below
    // keeps other sizes in range.
    tones.push_back(tones.front() + 12);
    for (int step = 0; step < 16; step += rate) {
      const int pitch = tones[static_cast<std::size_t>(shape[static_cast<std::size_t>(index++) % shape.size()]) % tones.size()];
      Add(Instrument::Pluck, bar, step, rate * 0.9, pitch, step % 4 == 0 ? 0.55f : 0.4f, 0.002);
    }
  }
}

}  // namespace trilane
