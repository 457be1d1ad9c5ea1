#include "tools/trilane-content/ChartBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "tools/trilane-content/SeededRandom.h"

namespace trilane {

namespace {
constexpr double kSameOnset = 0.025;  // notes this close sound as one hit
constexpr float kAudible = 0.45f;     // softer notes (ghosts, doublings) never make a chart note
constexpr double kRest = 0.1;         // seconds of silence before a note that set it apart
constexpr double kHeld = 0.25;        // seconds a note lasts to count as held
constexpr double kQuickSixteenth = 0.125;  // seconds: a sixteenth shorter than this is quick
}  // namespace

bool ChartBuilder::IsTune(Instrument instrument) {
  return instrument == Instrument::Lead || instrument == Instrument::Keys || instrument == Instrument::Bell ||
         instrument == Instrument::Pluck;
}

int ChartBuilder::Metric(int step) {
  if (step == 0) return 5;
  if (step == 8) return 4;
  if (step % 4 == 0) return 3;
  return step % 2 == 0 ? 2 : 1;
}

std::vector<ChartBuilder::Candidate> ChartBuilder::Candidates(const Score& score, std::uint64_t seed) const {
  SeededRandom random(seed);
  std::vector<Candidate> all;
  std::map<Instrument, const NoteEvent*> previous;  // the last audible note of each instrument
  for (const NoteEvent& event : score.events) {
    const auto weight = style_.weight.find(event.instrument);
    if (weight == style_.weight.end() || weight->second <= 0) continue;
    if (event.velocity < kAudible) continue;
    const NoteEvent* before = previous[event.instrument];
    previous[event.instrument] = &event;
    if (event.time < style_.firstNote || event.time > score.finalHit) continue;
    int strength = weight->second * 10 + Metric(event.step) + (event.accent ? 100 : 0);
    if (IsTune(event.instrument)) {
      // The tune's notes that stand out, after a rest or held, are the ones a player hears;
      // at speed an off-sixteenth blurs into the beat around it.
      if (before == nullptr || event.time - (before->time + before->duration) >= kRest) strength += 3;
      if (event.duration >= kHeld) strength += 2;
      if (event.step % 2 == 1 && 15.0 / score.bpm < kQuickSixteenth) strength -= 25;
    }
    all.push_back({event.time, strength, random.Next(), &event});
  }
  std::sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) { return a.time < b.time; });
  // One candidate per audible hit: the strongest of the layers that sound together.
  std::vector<Candidate> merged;
  for (const Candidate& c : all) {
    if (!merged.empty() && c.time - merged.back().time < kSameOnset) {
      if (c.strength > merged.back().strength) {
        const double time = merged.back().time;
        merged.back() = c;
        merged.back().time = time;  // the hit starts with its first layer
      }
      continue;
    }
    merged.push_back(c);
  }
  return merged;
}

std::vector<NoteData> ChartBuilder::Build(const Score& score, std::uint64_t seed) const {
  const std::vector<Candidate> candidates = Candidates(score, seed);
  std::vector<Candidate> chosen;
  std::set<double> taken;
  auto fits = [&](double time) {
    const auto next = taken.lower_bound(time);
    if (next != taken.end() && *next - time < style_.minimumGap) return false;
    if (next != taken.begin() && time - *std::prev(next) < style_.minimumGap) return false;
    return true;
  };
  auto take = [&](const Candidate& c) {
    chosen.push_back(c);
    taken.insert(c.time);
  };
  // The final hit first, so nothing crowds the end of the chart.
  for (const Candidate& c : candidates)
    if (std::abs(c.time - score.finalHit) < kSameOnset) take(c);
  for (const Section& section : score.sections) {
    const auto density = style_.density.find(section.kind);
    if (density == style_.density.end()) continue;
    std::vector<const Candidate*> pool;
    for (const Candidate& c : candidates)
      if (c.time >= section.start && c.time < section.end) pool.push_back(&c);
    std::sort(pool.begin(), pool.end(), [](const Candidate* a, const Candidate* b) {
      return a->strength != b->strength ? a->strength > b->strength : a->tieBreak < b->tieBreak;
    });
    const auto wanted = static_cast<std::size_t>(std::lround(density->second * (section.end - section.start)));
    std::size_t count = 0;
    for (const Candidate* c : pool) {
      if (count >= wanted) break;
      if (!fits(c->time)) continue;
      take(*c);
      ++count;
    }
  }
  std::sort(chosen.begin(), chosen.end(), [](const Candidate& a, const Candidate& b) { return a.time < b.time; });
  std::vector<NoteData> notes;
  for (const Candidate& c : chosen) notes.push_back(ToNote(c, static_cast<int>(notes.size())));
  return notes;
}

NoteData ChartBuilder::ToNote(const Candidate& candidate, int order) const {
  const NoteEvent& event = *candidate.event;
  NoteData note;
  // Millisecond times keep the chart files short and exact.
  note.timeAppear = static_cast<float>(std::round(candidate.time * 1000.0) / 1000.0);
  note.nodeID = order;
  note.duration = static_cast<float>(std::round(event.duration * 1000.0) / 1000.0);
  note.stringIndex = event.pitch % 3;
  note.noteOrder = order;
  note.isSlash = style_.slash;
  note.isShake = event.accent;
  note.numberNoteID = static_cast<int>(event.instrument);
  return note;
}

}  // namespace trilane
