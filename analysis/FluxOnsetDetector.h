#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/DecodedAudio.h"
#include "platform/OnsetAnalysis.h"

namespace trilane {

// Finds onsets as peaks of the spectral flux of a log-compressed, log-frequency
// spectrogram, each band compared with the widest of its neighbours in the frame before, so
// vibrato and glides do not read as new notes. The song is first brought to a reference
// level, which makes the detections and their strengths independent of its loudness.
// Three more signals find the onsets that flux hides (HiddenOnsets): soft attacks under
// breathy noise, a hi-hat in a snare's tail, hi-hats that a dull recording leaves faint.
//
// Strength says how clearly an onset is an accent of the music (AccentStrength): weighed
// against the strongest onsets of its bar, with the onsets between the beats of the
// song's own beat grid (BeatGrid) counting for less where they crowd each other. Above 3
// an onset is a beat a player hears: a drum hit, a strong note start, a chord.
class FluxOnsetDetector {
 public:
  // Called with the fraction done after each step; returning false stops the detection.
  using ProgressCallback = std::function<bool(float)>;

  // threads: how many threads share the spectrogram; stepSeconds: audio per step.
  explicit FluxOnsetDetector(int threads = 1, double stepSeconds = 5.0);

  // The onsets of the whole song in time order; nullopt when the progress callback stopped it.
  [[nodiscard]] std::optional<std::vector<Onset>> Detect(const DecodedAudio& audio,
                                                         const ProgressCallback& progress = {}) const;

 private:
  int threads_;
  double stepSeconds_;
};

}  // namespace trilane
