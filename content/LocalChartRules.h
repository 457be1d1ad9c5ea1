#pragma once
#include <vector>

#include "core/NoteData.h"
#include "platform/OnsetAnalysis.h"

namespace trilane {

// How an imported song's onsets become its chart: only clearly marked onsets become
// notes, and the first second is left free so the player can get ready.
struct LocalChartRules {
  static constexpr float kInitialLength = 5.0f;      // handed to the analyser
  static constexpr float kStrengthThreshold = 3.0f;  // a note needs strictly more
  static constexpr float kLeadInSeconds = 1.0f;      // a note must come strictly later
  // However busy the music, a chart stays one a player can follow: no two notes closer
  // than kMinGapSeconds, no more than kMostInWindow notes in any kWindowSeconds.
  static constexpr float kMinGapSeconds = 0.12f;
  static constexpr float kWindowSeconds = 5.0f;
  static constexpr int kMostInWindow = 25;

  [[nodiscard]] static bool IsNote(const Onset& onset) { return onset.strength > kStrengthThreshold; }
  [[nodiscard]] static bool EntersChart(const NoteData& note) { return note.timeAppear > kLeadInSeconds; }

  // A generated note carries only its time; every other field stays 0 / false.
  [[nodiscard]] static NoteData NoteAt(float time) {
    NoteData note;
    note.timeAppear = time;
    return note;
  }

  // The onsets of `onsets` that become notes, in track order: the strong ones, less the
  // weakest where they would break the chart's limits. Onsets of the lead-in, which never
  // enter a chart, are kept without counting against the limits.
  [[nodiscard]] static std::vector<Onset> NoteOnsets(const std::vector<Onset>& onsets);

  // The onsets whose notes make the chart the game stores, in track order.
  [[nodiscard]] static std::vector<Onset> ChartOnsets(const std::vector<Onset>& onsets) {
    std::vector<Onset> kept;
    for (const Onset& onset : NoteOnsets(onsets))
      if (EntersChart(NoteAt(onset.timestamp))) kept.push_back(onset);
    return kept;
  }

  // The whole chart that the game stores for a song with these onsets, in track order.
  [[nodiscard]] static std::vector<NoteData> Chart(const std::vector<Onset>& onsets) {
    std::vector<NoteData> chart;
    for (const Onset& onset : ChartOnsets(onsets)) chart.push_back(NoteAt(onset.timestamp));
    return chart;
  }
};

}  // namespace trilane
