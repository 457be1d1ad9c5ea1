#pragma once
#include <memory>
#include <vector>

#include "platform/DecodedAudio.h"

namespace trilane {

// One detected onset: where a note or a hit starts, and how strongly it stands out.
// Strength is measured against the song's own level, so it does not change with the
// file's loudness; above 3 means a clearly marked beat.
struct Onset {
  float timestamp = 0;  // seconds from the start of the audio
  float strength = 0;
};

// The result of one analysis. The game thread polls it once per frame; the onset track is
// complete and safe to read once IsDone() is true.
class OnsetAnalysisResult {
 public:
  virtual ~OnsetAnalysisResult() = default;
  [[nodiscard]] virtual bool IsDone() const = 0;
  [[nodiscard]] virtual float Progress() const = 0;  // 0 to 1
  // True when the analysis was stopped before the end; the track is then empty.
  [[nodiscard]] virtual bool IsCancelled() const = 0;
  // In time order. Empty until IsDone().
  [[nodiscard]] virtual const std::vector<Onset>& Onsets() const = 0;
};

// Finds the onsets of a decoded song away from the game thread. Only one analysis runs at a
// time: starting another one, or destroying the analyser, cancels the running one.
class OnsetAnalysis {
 public:
  virtual ~OnsetAnalysis() = default;
  // initialLength: seconds of audio analysed before the first progress step; later steps
  // follow at the same pace.
  [[nodiscard]] virtual std::shared_ptr<const OnsetAnalysisResult> Analyze(std::shared_ptr<const DecodedAudio> audio,
                                                                           float initialLength) = 0;
  virtual void Cancel() = 0;
  // The player opened the song browser: an analysis may follow soon. An analyser whose
  // code runs faster once it has run a while may warm up now, without delaying one.
  virtual void Prepare() {}
};

}  // namespace trilane
