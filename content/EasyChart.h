#pragma once
#include <vector>

#include "core/NoteData.h"

namespace trilane {

// The chart a level plays on Easy, made from the song's Normal chart each time the level is
// launched, by one rule for every song: the notes a player hears most stay (the strongest
// accents where the chart's strengths are known, as for an imported song; otherwise, and
// among equals, a note on the song's pulse before one between pulses), at most about 60 %
// of them and never two closer than kMinGapSeconds. A kept note is the Normal chart's note unchanged, in the
// Normal chart's order, so the same Normal chart always gives the same Easy chart.
class EasyChart {
 public:
  static constexpr float kShareKept = 0.6f;
  static constexpr float kMinGapSeconds = 0.45f;
  static constexpr float kWindowSeconds = 5.0f;
  static constexpr int kMostInWindow = 12;  // 2.5 a second
  // A song short enough to be playable on Normal stays playable on Easy: up to this many
  // notes are kept even where they are more than the share.
  static constexpr int kFewestKept = 6;

  // The gap alone keeps every five seconds within kMostInWindow notes.
  static_assert(1 + static_cast<int>(kWindowSeconds / kMinGapSeconds) <= kMostInWindow);

  // `strengths`: one per note of `normal`, or none.
  [[nodiscard]] static std::vector<NoteData> From(const std::vector<NoteData>& normal,
                                                  const std::vector<float>& strengths = {});
};

}  // namespace trilane
