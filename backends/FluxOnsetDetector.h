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
//
// Strength is the smaller of two ratios, each taken over the surrounding second: the
// onset's flux against the median flux (how far it rises out of the background), and ten
// times its flux against the largest flux (10 = as strong as the strongest onset nearby).
// Above 3 an onset is a clear beat: well out of any noise, and at least 30 % of the
// strongest hit around it.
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
