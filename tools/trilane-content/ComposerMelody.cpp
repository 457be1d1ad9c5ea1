/*
 * Turns rhythm tables and random contours into the lead melody. PlanMotifs draws one motif each
 * for verse, chorus and breakdown, and WriteLead later replays the one that fits the section in
 * four-bar phrases, so PlanMotifs has to run first. WriteLead passes one running scale degree by
 * reference through WriteMelodyBar and WriteCadenceBar, which makes every bar continue from the
 * note before it. Both look up the bar's chord, so the chords must be planned before any lead is
 * written.
 */
#include <algorithm>
#include <cstdlib>

#include "tools/trilane-content/Composer.h"

namespace trilane {

namespace {

using Cell = std::vector<std::pair<int, int>>;

// Rhythm cells of one bar, (sixteenth, length). Hand-made so every melody swings like a
// tune rather than a random walk.
const std::vector<Cell> kVerseCells{
    {{0, 4}, {4, 2}, {6, 2}, {8, 4}, {12, 4}}, {{0, 6}, {6, 2}, {8, 8}},
    {{0, 3}, {3, 3}, {6, 2}, {8, 6}, {14, 2}}, {{2, 2}, {4, 4}, {8, 4}, {12, 4}},
    {{0, 4}, {6, 2}, {8, 2}, {10, 6}},
};
const std::vector<Cell> kChorusCells{
    {{0, 2}, {2, 2}, {4, 4}, {10, 2}, {12, 4}},         {{0, 3}, {3, 3}, {6, 2}, {8, 2}, {10, 2}, {12, 4}},
    {{2, 2}, {4, 2}, {6, 4}, {10, 2}, {12, 2}, {14, 2}}, {{0, 4}, {6, 2}, {8, 2}, {10, 4}, {14, 2}},
    {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 4}, {12, 2}, {14, 2}}, {{0, 3}, {3, 3}, {6, 3}, {9, 3}, {12, 4}},
};
// Each cell ends on a note of 8 to 12 sixteenths that reaches the bar line; WriteCadenceBar places
// its goal tone on that last note.
const std::vector<Cell> kCadenceCells{
    {{0, 4}, {4, 4}, {8, 8}}, {{0, 2}, {2, 2}, {4, 12}}, {{0, 6}, {6, 10}}, {{0, 3}, {3, 3}, {6, 10}},
};
// Two notes fill the bar in each cell. The breakdown motif uses this list for its cadences as well
// as its body.
const std::vector<Cell> kLongCells{
    {{0, 8}, {8, 8}}, {{0, 12}, {12, 4}}, {{0, 4}, {4, 12}}, {{0, 6}, {6, 10}},
};

// Makes up to eight random draws for an item unlike `avoid`, then settles for the first item, or
// the last if the first is the one to avoid. The number of draws varies, so editing a list shifts
// everything drawn after it for the same seed.
template <typename T>
T PickOther(SeededRandom& rng, const std::vector<T>& items, const T& avoid) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const T& candidate = rng.Pick(items);
    if (!(candidate == avoid)) return candidate;
  }
  return items.front() == avoid ? items.back() : items.front();
}

}  // namespace

void Composer::PlanMotifs() {
  // Inside the member functions Cell means Composer::Cell, which wraps the pair list of the tables
  // in `notes`, hence the copying.
  std::vector<Composer::Cell> verse, chorus, cadence, longCells;
  for (const auto& c : kVerseCells) verse.push_back({c});
  for (const auto& c : kChorusCells) chorus.push_back({c});
  for (const auto& c : kCadenceCells) cadence.push_back({c});
  for (const auto& c : kLongCells) longCells.push_back({c});
  // The three calls draw from rng_ in turn, so reordering them changes the melodies a seed gives.
  verseMotif_ = MakeMotif(verse, cadence);
  chorusMotif_ = MakeMotif(chorus, cadence);
  breakdownMotif_ = MakeMotif(longCells, longCells);
}

// Neighbouring bars get different rhythms: b avoids a, answer avoids b but may equal a, and close
// avoids open.
Composer::Motif Composer::MakeMotif(const std::vector<Cell>& body, const std::vector<Cell>& cadences) {
  auto pick = [&](const std::vector<Cell>& from, const Cell* avoid) {
    if (avoid == nullptr) return rng_.Pick(from);
    std::vector<std::vector<std::pair<int, int>>> notes;
    for (const Cell& c : from) notes.push_back(c.notes);
    return Cell{PickOther(rng_, notes, avoid->notes)};
  };
  Motif motif;
  motif.a = pick(body, nullptr);
  motif.b = pick(body, &motif.a);
  motif.answer = pick(body, &motif.b);
  motif.open = pick(cadences, nullptr);
  motif.close = pick(cadences, &motif.open);
  // WriteMelodyBar reads one interval per note, so each contour must be as long as its cell.
  // Cadences need none, since they walk to a goal.
  motif.contourA = MakeContour(motif.a.notes.size());
  motif.contourB = MakeContour(motif.b.notes.size());
  motif.contourAnswer = MakeContour(motif.answer.notes.size());
  return motif;
}

std::vector<int> Composer::MakeContour(std::size_t notes) {
  // Mostly steps, some skips, the odd leap: the shape of a singable line.
  static const std::vector<int> moves{-2, -1, -1, -1, 0, 1, 1, 1, 2, 3, -3, 2};
  // Intervals are relative to the previous note; the leading 0 starts a bar from the degree the
  // line already holds.
  std::vector<int> contour{0};
  for (std::size_t i = 1; i < notes; ++i) contour.push_back(rng_.Pick(moves));
  return contour;
}

Instrument Composer::LeadInstrument() const {
  switch (mood_.lead) {
    case LeadVoice::Bell: return Instrument::Bell;
    default: return Instrument::Lead;
  }
}

void Composer::WriteLead(const Section& section) {
  const Motif* motif = nullptr;
  int centre = 14;
  float velocity = 0.75f;
  bool doubled = false;
  int bars = section.bars;
  switch (section.kind) {
    case SectionKind::Verse: motif = &verseMotif_; break;
    case SectionKind::Chorus:
      motif = &chorusMotif_;
      centre = 16;
      velocity = 0.9f;
      doubled = true;
      break;
    case SectionKind::Breakdown:
      motif = &breakdownMotif_;
      velocity = 0.6f;
      break;
    case SectionKind::Outro:
      motif = &chorusMotif_;
      velocity = 0.65f;
      bars = std::max(4, section.bars / 2);
      break;
    default: return;
  }
  // Counted in scale degrees, seven to the octave: a verse around 14 spans 10 to 20, a chorus
  // around 16 spans 12 to 22.
  const int low = centre - 4, high = centre + 6;
  int degree = centre;
  for (int i = 0; i < bars; ++i) {
    const int bar = section.firstBar + i;
    const int phrase = i / 4;
    const bool lastPhrase = phrase == (bars - 1) / 4;
    // Eight bars play a, b, a, open, then a, answer, a, close.
    switch (i % 4) {
      case 0:
      case 2: WriteMelodyBar(motif->a, motif->contourA, bar, degree, low, high, velocity, doubled); break;
      case 1:
        if (phrase % 2 == 0) WriteMelodyBar(motif->b, motif->contourB, bar, degree, low, high, velocity, doubled);
        else WriteMelodyBar(motif->answer, motif->contourAnswer, bar, degree, low, high, velocity, doubled);
        break;
      default:
        // Phrases end on the dominant, the section ends home on the tonic.
        WriteCadenceBar(lastPhrase ? motif->close : motif->open, bar, degree, lastPhrase ? 0 : 4, velocity, doubled);
        break;
    }
  }
}

void Composer::WriteMelodyBar(const Cell& cell, const std::vector<int>& intervals, int bar, int& degree, int low,
                              int high, float velocity, bool doubled) {
  const int root = ChordAt(bar);
  for (std::size_t i = 0; i < cell.notes.size(); ++i) {
    const auto [step, length] = cell.notes[i];
    int next = degree + intervals[i];
    // A move that would leave the range is mirrored: at degree 19 with a top of 20, +3 becomes -3
    // and gives 16.
    if (next > high || next < low) next = degree - intervals[i];
    // Strong beats sit on the chord; weak ones may pass through the scale.
    if (i == 0 || step == 0 || step == 8) next = Harmony::NearestChordTone(next, root, mood_.sevenths);
    // Clamping comes after the chord snap, so the range wins if the two disagree.
    degree = std::clamp(next, low, high);
    const int pitch = harmony_.Pitch(degree);
    const float accent = step % 4 == 0 ? 1.0f : 0.85f;
    Add(LeadInstrument(), bar, step, length * 0.85, pitch, velocity * accent, 0.004);
    if (doubled) DoubleLastAnOctaveUp();
  }
}

void Composer::WriteCadenceBar(const Cell& cell, int bar, int& degree, int target, float velocity, bool doubled) {
  // The nearest degree of the target's kind (tonic or dominant) to where the line is,
  // moved onto the bar's chord when the chord does not hold it.
  int goal = target + 7 * ((degree - target) / 7);
  // With degree 17 and target 4 the division gives goal 11; 18 lies nearer to the line, so the
  // goal moves up to it.
  if (std::abs(degree - (goal + 7)) < std::abs(degree - goal)) goal += 7;
  goal = Harmony::NearestChordTone(goal, ChordAt(bar), mood_.sevenths);
  for (std::size_t i = 0; i < cell.notes.size(); ++i) {
    const auto [step, length] = cell.notes[i];
    // The last note lands on the goal from any distance, while earlier ones step towards it: from
    // 14 to goal 18, three notes give 15, 16, 18. A line already at the goal steps one above it
    // first, so that the ending still moves. There is no range clamp here; the next melody bar
    // applies its own.
    if (i + 1 == cell.notes.size()) degree = goal;
    else if (degree == goal) degree += 1;
    else degree += degree < goal ? 1 : -1;
    const int pitch = harmony_.Pitch(degree);
    Add(LeadInstrument(), bar, step, length * 0.9, pitch, velocity, 0.004);
    if (doubled) DoubleLastAnOctaveUp();
  }
}

}  // namespace trilane

namespace trilane {

// Must directly follow the Add of the note to double, because it copies whatever event is last;
// with no events, back() would be invalid.
void Composer::DoubleLastAnOctaveUp() {
  NoteEvent octave = score_.events.back();
  octave.pitch += 12;
  octave.velocity *= 0.3f;
  score_.events.push_back(octave);
}

}  // namespace trilane
