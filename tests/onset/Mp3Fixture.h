#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace trilane::test_support {

// PCM made by a test; `right` empty means a mono file.
struct Pcm {
  std::vector<float> left;
  std::vector<float> right;
  int sampleRate = 44100;
};

// Encodes with LAME at a constant bit rate, with the info frame that tells a decoder the
// encoder delay and padding (so a gapless decoder gives back exactly these samples).
[[nodiscard]] std::vector<std::uint8_t> EncodeMp3(const Pcm& pcm, int kbps = 128);

// `seconds` of silence with a 4 ms decaying click starting at each of `times`.
[[nodiscard]] std::vector<float> ClickTrain(int sampleRate, double seconds, const std::vector<double>& times,
                                            float amplitude = 0.8f);

// Where each click of a decoded train begins: the first sample above a fifth of the
// loudest, after at least 100 ms below it.
[[nodiscard]] std::vector<double> ClickStarts(const std::vector<float>& samples, int sampleRate);

[[nodiscard]] std::string AsText(const std::vector<std::uint8_t>& bytes);

}  // namespace trilane::test_support
