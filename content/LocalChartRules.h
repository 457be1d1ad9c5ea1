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

  [[nodiscard]] static bool IsNote(const Onset& onset) { return onset.strength > kStrengthThreshold; }
  [[nodiscard]] static bool EntersChart(const NoteData& note) { return note.timeAppear > kLeadInSeconds; }

  // A generated note carries only its time; every other field stays 0 / false.
  [[nodiscard]] static NoteData NoteAt(float time) {
    NoteData note;
    note.timeAppear = time;
    return note;
  }

  // The whole chart that the game stores for a song with these onsets, in track order.
  [[nodiscard]] static std::vector<NoteData> Chart(const std::vector<Onset>& onsets) {
    std::vector<NoteData> chart;
    for (const Onset& onset : onsets) {
      if (!IsNote(onset)) continue;
      const NoteData note = NoteAt(onset.timestamp);
      if (EntersChart(note)) chart.push_back(note);
    }
    return chart;
  }
};

}  // namespace trilane
