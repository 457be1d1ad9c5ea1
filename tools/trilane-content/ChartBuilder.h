#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "core/NoteData.h"
#include "tools/trilane-content/ChartStyle.h"
#include "tools/trilane-content/Score.h"

namespace trilane {

// Picks a chart out of a score's own notes: every chart note is the onset of a note the
// synthesizer plays. Within each section it takes the strongest candidates (by the
// style's instrument weights, then the beat they fall on) until the section's density is
// reached, never closer together than the style's gap; the final hit is always the last
// note.
class ChartBuilder {
 public:
  explicit ChartBuilder(ChartStyle style) : style_(std::move(style)) {}

  [[nodiscard]] std::vector<NoteData> Build(const Score& score, std::uint64_t seed) const;

 private:
  struct Candidate {
    double time;
    int strength;
    std::uint64_t tieBreak;
    const NoteEvent* event;
  };

  [[nodiscard]] std::vector<Candidate> Candidates(const Score& score, std::uint64_t seed) const;
  [[nodiscard]] static int Metric(int step);
  [[nodiscard]] static bool IsTune(Instrument instrument);
  [[nodiscard]] NoteData ToNote(const Candidate& candidate, int order) const;

  ChartStyle style_;
};

}  // namespace trilane
