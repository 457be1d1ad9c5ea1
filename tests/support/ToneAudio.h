/*
 * Composes a sine tone and hands it out as raw samples, an MP3 or a WAV file. Both file forms
 * start from the same generated PCM, so one Tone describes the same sound in either. The MP3 goes
 * through the LAME helper, while the WAV header and samples are written here byte by byte.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "tests/support/Mp3Fixture.h"

namespace trilane::test_support {

struct Tone {
  float seconds = 1;
  float frequency = 440;
  float amplitude = 0.25f;  // of full scale
  int rate = 44100;
  bool stereo = true;
};

inline Pcm TonePcm(const Tone& tone) {
  Pcm pcm{{}, {}, tone.rate};
  const auto frames = static_cast<size_t>(tone.seconds * static_cast<float>(tone.rate));
  for (size_t i = 0; i < frames; ++i) {
    const double phase = 2 * std::numbers::pi * tone.frequency * static_cast<double>(i) / tone.rate;
    pcm.left.push_back(static_cast<float>(tone.amplitude * std::sin(phase)));
  }
  // An empty right channel is how Pcm marks mono, so it is filled for stereo alone.
  if (tone.stereo) pcm.right = pcm.left;
  return pcm;
}

inline std::vector<uint8_t> ToneMp3(const Tone& tone) { return EncodeMp3(TonePcm(tone)); }

// The tone as a 16-bit PCM WAV file.
inline std::vector<uint8_t> ToneWav(const Tone& tone) {
  const Pcm pcm = TonePcm(tone);
  const int channels = tone.stereo ? 2 : 1;
  const auto dataBytes = static_cast<uint32_t>(pcm.left.size() * channels * 2);
  std::vector<uint8_t> wav;
  wav.reserve(44 + dataBytes);
  auto text = [&](const char* s) {
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<uint8_t>(s[i]));
  };
  auto number = [&](uint32_t value, int bytes) {
    // Lowest byte first, as WAV requires, whatever the host's order: 44100 in four bytes is 44 AC
    // 00 00.
    for (int i = 0; i < bytes; ++i) wav.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  text("RIFF");
  // The RIFF size leaves out its own first 8 bytes: 44 of header less 8 is 36.
  number(36 + dataBytes, 4);
  text("WAVE");
  text("fmt ");
  number(16, 4);
  number(1, 2);  // PCM
  number(channels, 2);
  number(tone.rate, 4);
  number(tone.rate * channels * 2, 4);
  number(channels * 2, 2);
  number(16, 2);
  text("data");
  number(dataBytes, 4);
  for (float x : pcm.left) {
    // Clamped before scaling, so a sample of 1.5 becomes 32767 instead of overflowing 16 bits.
    const auto sample = static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767));
    for (int c = 0; c < channels; ++c) number(static_cast<uint16_t>(sample), 2);
  }
  return wav;
}

}  // namespace trilane::test_support
