#pragma once
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

// MP3 fixtures made by the tests themselves: PCM they compose, encoded with LAME.
namespace trilane::test_support {

// PCM made by a test; `right` empty means a mono file.
struct Pcm {
  std::vector<float> left;
  std::vector<float> right;
  int sampleRate = 44100;
};

// Encodes with LAME at a constant bit rate, with the info frame that tells a decoder the
// encoder delay and padding (so a gapless decoder gives back exactly these samples).
inline std::vector<std::uint8_t> EncodeMp3(const Pcm& pcm, int kbps = 128) {
  std::unique_ptr<lame_global_flags, decltype(&lame_close)> lame(lame_init(), &lame_close);
  const bool stereo = !pcm.right.empty();
  lame_set_num_channels(lame.get(), stereo ? 2 : 1);
  lame_set_mode(lame.get(), stereo ? JOINT_STEREO : MONO);
  lame_set_in_samplerate(lame.get(), pcm.sampleRate);
  lame_set_out_samplerate(lame.get(), pcm.sampleRate);
  lame_set_brate(lame.get(), kbps);
  lame_set_quality(lame.get(), 5);
  lame_set_bWriteVbrTag(lame.get(), 1);
  if (lame_init_params(lame.get()) < 0) throw std::runtime_error("lame_init_params failed");

  const int count = static_cast<int>(pcm.left.size());
  std::vector<std::uint8_t> out(static_cast<std::size_t>(1.25 * count + 7200) + 16384);
  const float* right = stereo ? pcm.right.data() : pcm.left.data();
  int size = lame_encode_buffer_ieee_float(lame.get(), pcm.left.data(), right, count, out.data(),
                                           static_cast<int>(out.size()));
  if (size < 0) throw std::runtime_error("lame_encode_buffer failed");
  const int flushed = lame_encode_flush(lame.get(), out.data() + size, static_cast<int>(out.size()) - size);
  if (flushed < 0) throw std::runtime_error("lame_encode_flush failed");
  out.resize(size + flushed);
  // The info frame at the start was written before the length was known: replace it.
  std::vector<std::uint8_t> tag(4096);
  const std::size_t tagSize = lame_get_lametag_frame(lame.get(), tag.data(), tag.size());
  if (tagSize == 0 || tagSize > out.size()) throw std::runtime_error("no LAME info frame");
  std::memcpy(out.data(), tag.data(), tagSize);
  return out;
}

// `seconds` of silence with a 4 ms decaying click starting at each of `times`.
inline std::vector<float> ClickTrain(int sampleRate, double seconds, const std::vector<double>& times,
                                     float amplitude = 0.8f) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * sampleRate), 0.0f);
  const int length = sampleRate / 250;
  for (double t : times) {
    const auto start = static_cast<std::size_t>(std::lround(t * sampleRate));
    for (int i = 0; i < length && start + i < samples.size(); ++i) {
      const double decay = std::exp(-5.0 * i / length);
      samples[start + i] += static_cast<float>(amplitude * decay * std::sin(2 * std::numbers::pi * 2000.0 * i / sampleRate + 0.5));
    }
  }
  return samples;
}

// Where each click of a decoded train begins: the first sample above a fifth of the
// loudest, after at least 100 ms below it.
inline std::vector<double> ClickStarts(const std::vector<float>& samples, int sampleRate) {
  float loudest = 0;
  for (float x : samples) loudest = std::max(loudest, std::fabs(x));
  std::vector<double> starts;
  const auto quietRun = static_cast<std::size_t>(0.1 * sampleRate);
  std::size_t quietSince = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (std::fabs(samples[i]) <= loudest / 5) continue;
    if (i - quietSince >= quietRun) starts.push_back(static_cast<double>(i) / sampleRate);
    quietSince = i + 1;
  }
  return starts;
}

inline std::string AsText(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// `seconds` of silence as bare MPEG-1 layer III frames (mono, 32 kHz, 32 kbit/s, 144 bytes
// and 36 ms each, all side information zero), without an info frame: cheap to make for
// any length, where encoding an hour would take the encoder a minute.
inline std::vector<std::uint8_t> SilentFrames(double seconds) {
  constexpr std::size_t kFrameBytes = 144;
  constexpr double kFrameSeconds = 1152.0 / 32000;
  const auto frames = static_cast<std::size_t>(std::ceil(seconds / kFrameSeconds));
  std::vector<std::uint8_t> bytes(frames * kFrameBytes, 0);
  for (std::size_t at = 0; at < bytes.size(); at += kFrameBytes) {
    bytes[at] = 0xFF;
    bytes[at + 1] = 0xFB;  // MPEG-1, layer III, no checksum
    bytes[at + 2] = 0x18;  // 32 kbit/s, 32 kHz, no padding
    bytes[at + 3] = 0xC0;  // mono
  }
  return bytes;
}

}  // namespace trilane::test_support
