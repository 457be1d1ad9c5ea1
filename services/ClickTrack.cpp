/*
 * Builds the whole WAV in memory: a 44-byte header, then one 16-bit sample per frame. A 0.5 s beat
 * at 44100 Hz gives 22050 frames and 44100 data bytes.
 */
#include "services/ClickTrack.h"

#include <cmath>
#include <numbers>

namespace trilane {
namespace {

// Writes the lowest byte first, as WAV requires, whatever the machine's own byte order.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void Put(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::vector<uint8_t> ClickTrackBeatWav(float beatSeconds, int rate) {
  constexpr double kClickSeconds = 0.012, kPitch = 2000, kLoudness = 0.6;
  // The floor of 0.05 s keeps the beat longer than the click, even for zero or negative input.
  const auto frames = static_cast<uint32_t>(std::max(beatSeconds, 0.05f) * static_cast<float>(rate));
  const uint32_t dataBytes = frames * 2;
  std::vector<uint8_t> wav;
  wav.reserve(44 + dataBytes);
  Put(wav, "RIFF");
  // The RIFF size leaves out its own first 8 bytes, hence 36 and not 44.
  Put(wav, 36 + dataBytes, 4);
  Put(wav, "WAVE");
  Put(wav, "fmt ");
  Put(wav, 16, 4);
  Put(wav, 1, 2);  // PCM
  Put(wav, 1, 2);  // mono
  Put(wav, static_cast<uint32_t>(rate), 4);
  Put(wav, static_cast<uint32_t>(rate) * 2, 4);
  Put(wav, 2, 2);
  Put(wav, 16, 2);
  Put(wav, "data");
  Put(wav, dataBytes, 4);
  for (uint32_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    // Decays with a 3 ms time constant, so the click is down to about 2% when it is cut off at 12
    // ms.
    const double envelope = t < kClickSeconds ? std::exp(-t / (kClickSeconds / 4)) : 0;
    const double sample = kLoudness * envelope * std::sin(2 * std::numbers::pi * kPitch * t);
    Put(wav, static_cast<uint16_t>(static_cast<int16_t>(std::lround(sample * 32767))), 2);
  }
  return wav;
}

}  // namespace trilane
