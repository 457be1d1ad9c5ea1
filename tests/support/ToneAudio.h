#pragma once
#include <lame/lame.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace trilane::test_support {

struct Tone {
  float seconds = 1;
  float frequency = 440;
  int16_t amplitude = 8000;
  int rate = 44100;
  int channels = 2;
};

// The tone's 16-bit samples, channels interleaved.
inline std::vector<int16_t> ToneSamples(const Tone& tone) {
  const auto frames = static_cast<size_t>(tone.seconds * static_cast<float>(tone.rate));
  std::vector<int16_t> samples(frames * tone.channels);
  for (size_t i = 0; i < frames; ++i) {
    const double phase = 2 * std::numbers::pi * tone.frequency * static_cast<double>(i) / tone.rate;
    const auto value = static_cast<int16_t>(tone.amplitude * std::sin(phase));
    for (int c = 0; c < tone.channels; ++c) samples[i * tone.channels + c] = value;
  }
  return samples;
}

// The tone encoded as an MP3 stream by LAME (128 kbit/s).
inline std::vector<uint8_t> ToneMp3(const Tone& tone) {
  lame_t lame = lame_init();
  lame_set_in_samplerate(lame, tone.rate);
  lame_set_num_channels(lame, tone.channels);
  lame_set_mode(lame, tone.channels == 1 ? MONO : JOINT_STEREO);
  lame_set_brate(lame, 128);
  lame_set_quality(lame, 7);
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    throw std::runtime_error("LAME refuses the tone's format");
  }
  const std::vector<int16_t> samples = ToneSamples(tone);
  const int frames = static_cast<int>(samples.size() / tone.channels);
  std::vector<uint8_t> mp3(frames * 5 / 4 + 7200 + 7200);  // LAME's worst case, plus the flush
  int written = tone.channels == 1
                    ? lame_encode_buffer(lame, samples.data(), samples.data(), frames, mp3.data(), static_cast<int>(mp3.size()))
                    : lame_encode_buffer_interleaved(lame, const_cast<short*>(samples.data()), frames, mp3.data(),
                                                     static_cast<int>(mp3.size()));
  if (written >= 0) {
    const int flushed = lame_encode_flush(lame, mp3.data() + written, static_cast<int>(mp3.size()) - written);
    written = flushed < 0 ? flushed : written + flushed;
  }
  lame_close(lame);
  if (written < 0) throw std::runtime_error("LAME failed to encode the tone");
  mp3.resize(written);
  return mp3;
}

// The tone as a 16-bit PCM WAV file.
inline std::vector<uint8_t> ToneWav(const Tone& tone) {
  const std::vector<int16_t> samples = ToneSamples(tone);
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> wav;
  wav.reserve(44 + dataBytes);
  auto text = [&](const char* s) {
    for (int i = 0; i < 4; ++i) wav.push_back(static_cast<uint8_t>(s[i]));
  };
  auto number = [&](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) wav.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  text("RIFF");
  number(36 + dataBytes, 4);
  text("WAVE");
  text("fmt ");
  number(16, 4);
  number(1, 2);  // PCM
  number(tone.channels, 2);
  number(tone.rate, 4);
  number(tone.rate * tone.channels * 2, 4);
  number(tone.channels * 2, 2);
  number(16, 2);
  text("data");
  number(dataBytes, 4);
  for (int16_t s : samples) number(static_cast<uint16_t>(s), 2);
  return wav;
}

}  // namespace trilane::test_support
