/*
 * Plans a song and writes its notes into one shared score. Compose fixes tempo and key, then the
 * form, then one chord per bar, then the motifs, and only then lets the part writers run over the
 * sections. Every writer places notes by bar and sixteenth through Add, which turns them into
 * seconds with TimeOf. The random generator is shared by all steps, so adding, removing or
 * reordering a draw changes the rest of the song for a given seed.
 */
#include "tools/trilane-content/Composer.h"

#include <algorithm>
#include <cmath>

namespace trilane {

namespace {

using Form = std::vector<std::pair<SectionKind, int>>;
constexpr SectionKind I = SectionKind::Intro, V = SectionKind::Verse, B = SectionKind::Build,
                      C = SectionKind::Chorus, D = SectionKind::Breakdown, O = SectionKind::Outro;

// Song forms from long to short; the composer takes the one nearest its target length.
const std::vector<Form>& Forms() {
  // Totals run from 116 bars down to 44, without the final hit's bar, which PlanForm appends.
  // Every Build is four bars long; the snare roll's loudness ramp counts on that.
  static const std::vector<Form> forms{
      {{I, 8}, {V, 16}, {B, 4}, {C, 16}, {V, 16}, {B, 4}, {C, 16}, {D, 8}, {B, 4}, {C, 16}, {O, 8}},
      {{I, 8}, {V, 16}, {B, 4}, {C, 16}, {V, 8}, {B, 4}, {C, 16}, {D, 8}, {B, 4}, {C, 8}, {O, 8}},
      {{I, 4}, {V, 16}, {B, 4}, {C, 16}, {V, 8}, {B, 4}, {C, 16}, {D, 8}, {B, 4}, {C, 8}, {O, 4}},
      {{I, 4}, {V, 8}, {B, 4}, {C, 8}, {V, 8}, {B, 4}, {C, 16}, {D, 8}, {B, 4}, {C, 8}, {O, 4}},
      {{I, 4}, {V, 8}, {B, 4}, {C, 8}, {V, 8}, {C, 8}, {D, 8}, {B, 4}, {C, 8}, {O, 4}},
      {{I, 4}, {V, 8}, {C, 8}, {V, 8}, {B, 4}, {C, 8}, {D, 4}, {B, 4}, {C, 8}, {O, 4}},
      {{I, 4}, {V, 8}, {C, 8}, {V, 8}, {C, 8}, {D, 8}, {C, 8}, {O, 4}},
      {{I, 4}, {V, 8}, {C, 8}, {D, 4}, {V, 8}, {C, 8}, {O, 4}},
  };
  return forms;
}

constexpr double kRingOut = 5.0;  // seconds of audio after the final hit
constexpr double kShortest = 92.0;
constexpr double kLongest = 176.0;

}  // namespace

// The key of 0 is a placeholder until Compose draws the real tonic. The scale is read from mood_,
// which is declared before harmony_ and so is already filled.
Composer::Composer(Mood mood, std::uint64_t seed)
    : mood_(std::move(mood)), rng_(seed), harmony_(0, mood_.scale) {}

Score Composer::Compose(double targetSeconds, int bpm) {
  bpm_ = bpm > 0 ? bpm : rng_.Range(mood_.bpmLow, mood_.bpmHigh + 1);
  // Tonic between F#2 and F3 keeps bass, chords and lead in comfortable registers.
  harmony_ = Harmony(42 + rng_.Range(0, 12), mood_.scale);
  score_ = Score{};
  score_.mood = mood_;
  score_.bpm = bpm_;
  // The order matters: PlanForm needs bpm_ for its times, and PlanChords walks the sections
  // PlanForm lays out.
  PlanForm(targetSeconds);
  PlanChords();
  PlanMotifs();
  for (const Section& section : sections_) {
    if (section.kind == SectionKind::Ending) {
      WriteEnding(section);
      continue;
    }
    WriteDrums(section);
    WriteBass(section);
    WriteChords(section);
    if (mood_.arpeggio) WriteArpeggio(section);
    WriteLead(section);
  }
  if (rng_.Chance(0.4)) LiftLastChorus(2);
  // Sorted only after all parts are written, since writers reach back to events.back() for the
  // note they just added. A stable sort keeps layers with equal times in the order they were
  // written.
  std::stable_sort(score_.events.begin(), score_.events.end(),
                   [](const NoteEvent& a, const NoteEvent& b) { return a.time < b.time; });
  score_.sections = sections_;
  return score_;
}

// At 120 bpm a bar lasts 2 s, so the 92-bar form would take 189.1 s and is ruled out as too long.
// For a target of 150 s the 76-bar form wins with 157.1 s, ahead of the 64-bar one with 133.1 s.
void Composer::PlanForm(double targetSeconds) {
  const double barSeconds = 16 * Sixteenth();
  const Form* chosen = nullptr;
  double bestDistance = 1e9;
  for (const Form& form : Forms()) {
    int bars = 1;  // the final hit's bar
    for (const auto& part : form) bars += part.second;
    const double seconds = leadIn_ + (bars - 1) * barSeconds + kRingOut;
    if (seconds < kShortest || seconds > kLongest) continue;
    const double distance = std::abs(seconds - targetSeconds);
    if (distance < bestDistance) {
      bestDistance = distance;
      chosen = &form;
    }
  }
  // No form fits only at extreme tempos. At 60 bpm even 44 bars take 181.1 s, so the shortest form
  // is used; at very high tempos all are too short and the longest is.
  if (chosen == nullptr) chosen = bpm_ > 120 ? &Forms().front() : &Forms().back();
  sections_.clear();
  int bar = 0;
  for (const auto& [kind, bars] : *chosen) {
    // Counts the earlier sections of the same kind, so the first chorus gets 0 and the second 1.
    const auto seen = std::count_if(sections_.begin(), sections_.end(), [k = kind](const Section& s) { return s.kind == k; });
    sections_.push_back(Section{kind, bar, bars, TimeOf(bar, 0), TimeOf(bar + bars, 0), static_cast<int>(seen)});
    bar += bars;
  }
  // The ending takes one bar in the chord plan but lasts the whole ring-out in seconds.
  sections_.push_back(Section{SectionKind::Ending, bar, 1, TimeOf(bar, 0), TimeOf(bar, 0) + kRingOut, 0});
  score_.finalHit = TimeOf(bar, 0);
  score_.length = score_.finalHit + kRingOut;
}

void Composer::PlanChords() {
  const auto& progressions = mood_.progressions;
  const int verse = rng_.Range(0, static_cast<int>(progressions.size()));
  // Draws from one value fewer and steps over the verse's index, so the two always differ: with
  // five progressions and verse 2, draws 0 to 3 become 0, 1, 3, 4. This needs at least two
  // progressions in the mood.
  int chorus = rng_.Range(0, static_cast<int>(progressions.size()) - 1);
  if (chorus >= verse) ++chorus;
  verseProgression_ = progressions[static_cast<std::size_t>(verse)];
  chorusProgression_ = progressions[static_cast<std::size_t>(chorus)];
  // Fast songs change chord every two bars, or the harmony rushes by.
  const int barsPerChord = bpm_ >= 145 ? 2 : 1;
  barChords_.clear();
  for (const Section& section : sections_) {
    const std::vector<int>* progression = &chorusProgression_;
    if (section.kind == SectionKind::Verse || section.kind == SectionKind::Intro) progression = &verseProgression_;
    if (section.kind == SectionKind::Build) progression = &mood_.buildChords;
    for (int i = 0; i < section.bars; ++i) {
      // At 145 bpm or more, eight bars use slots 0 0 1 1 2 2 3 3. Builds still change every bar,
      // so their four bars run through all four build chords. Each progression must hold at least
      // four entries.
      const int slot = section.kind == SectionKind::Build ? i : i / barsPerChord;
      barChords_.push_back(section.kind == SectionKind::Ending ? 0 : (*progression)[static_cast<std::size_t>(slot % 4)]);
    }
  }
}

// Swing delays only the odd whole sixteenths; fractional steps stay straight. At 120 bpm, bar 1
// step 3 falls at 0.1 + 19 * 0.125 = 2.475 s, and a swing of 0.2 moves it to 2.5 s.
double Composer::TimeOf(int bar, double step) const {
  double time = leadIn_ + (bar * 16 + step) * Sixteenth();
  const int whole = static_cast<int>(std::floor(step));
  if (whole == step && whole % 2 == 1) time += mood_.swing * Sixteenth();
  return time;
}

void Composer::Add(Instrument instrument, int bar, int step, double lengthSteps, int pitch, float velocity,
                   double humanise) {
  NoteEvent event;
  event.instrument = instrument;
  event.bar = bar;
  event.step = step;
  // The jitter is in seconds and touches only the time; bar and step keep the grid position, which
  // ChartBuilder uses to judge the beat.
  event.time = std::max(0.0, TimeOf(bar, step) + rng_.Jitter(humanise));
  event.duration = lengthSteps * Sixteenth();
  event.pitch = pitch;
  event.velocity = std::clamp(static_cast<float>(velocity * (1.0 + rng_.Jitter(0.06))), 0.05f, 1.0f);
  score_.events.push_back(event);
}

void Composer::LiftLastChorus(int semitones) {
  const auto last = std::find_if(sections_.rbegin(), sections_.rend(),
                                 [](const Section& s) { return s.kind == SectionKind::Chorus; });
  // A lone chorus is not lifted, as there is no earlier one to rise above.
  if (last == sections_.rend() || last->occurrence == 0) return;
  for (NoteEvent& event : score_.events) {
    const bool pitched = event.instrument == Instrument::Bass || event.instrument == Instrument::Pad ||
                         event.instrument == Instrument::Keys || event.instrument == Instrument::Pluck ||
                         event.instrument == Instrument::Lead || event.instrument == Instrument::Bell;
    // Compares bars, not times, since jitter can move a first beat ahead of its bar line. The
    // outro and the final hit rise too, so the song ends in the new key.
    if (pitched && event.bar >= last->firstBar) event.pitch += semitones;
  }
}

// Folds the pitch by octaves into 33 to 44. The range is exactly twelve semitones wide, so every
// note name has one place in it and both loops end: 53 becomes 41.
int Composer::BassPitch(int degree) const {
  int pitch = harmony_.Pitch(degree);
  while (pitch >= 45) pitch -= 12;
  while (pitch < 33) pitch += 12;
  return pitch;
}

void Composer::WriteEnding(const Section& section) {
  const int bar = section.firstBar;
  // Cancels the factor in Add, so the ring lasts the same at any tempo: at 120 bpm, 3.0 * 8 = 24
  // sixteenths, which is 3 s.
  const double perSecond = 1.0 / Sixteenth();  // lengths below are in sixteenths
  auto accent = [&](Instrument instrument, double length, int pitch, float velocity) {
    Add(instrument, bar, 0, length, pitch, velocity, 0);
    score_.events.back().time = TimeOf(bar, 0);  // every layer of the final hit together
    // An accent adds 100 to a candidate's strength in ChartBuilder and sets isShake on its note.
    score_.events.back().accent = true;
  };
  accent(Instrument::Kick, 4, 36, 1.0f);
  accent(Instrument::Crash, 4, 49, 1.0f);
  accent(Instrument::Bass, 3.0 * perSecond, BassPitch(0), 0.9f);
  std::vector<int> previous;
  for (int pitch : harmony_.Voicing(0, mood_.sevenths, 62, previous)) accent(Instrument::Pad, 3.5 * perSecond, pitch, 0.8f);
  accent(Instrument::Bell, 2.5 * perSecond, harmony_.Pitch(14), 0.8f);
}

}  // namespace trilane
