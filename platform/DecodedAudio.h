#pragma once
#include <cstddef>
#include <vector>

namespace trilane {

// A whole song decoded for analysis: one channel of float samples at the file's own rate.
struct DecodedAudio {
  std::vector<float> samples;
  int sampleRate = 0;

  [[nodiscard]] double LengthSeconds() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
  }
  [[nodiscard]] bool Empty() const { return samples.empty() || sampleRate <= 0; }
};

}  // namespace trilane
