#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace trilane {

// A whole song decoded for analysis: one channel of float samples at the file's own rate.
struct DecodedAudio {
  std::vector<float> samples;
  int sampleRate = 0;
  // How many samples the stream said at its start that it holds (an MP3's info frame, else
  // an estimate from its size); 0 when it says nothing. More than `samples` holds means the
  // bytes decoded were only the start of the stream, or a stream cut short.
  std::int64_t announcedSamples = 0;

  [[nodiscard]] double LengthSeconds() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
  }
  [[nodiscard]] bool Empty() const { return samples.empty() || sampleRate <= 0; }
};

}  // namespace trilane
