#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "backends/audio/PcmFormat.h"
#include "engine/Result.h"

namespace trilane {

// Turns a clip's encoded bytes into samples in the card's format: MP3 through libmpg123,
// gapless (the encoder's delay and padding are cut, so a sample sits at the time a chart
// made from the same file gives it), WAV through SDL; then the whole clip is converted to
// the card's rate and channels at once. (Converting piecewise, as SDL2_mixer's own MP3
// loading does, lets a 48 kHz song drift by a fifth of a second over four minutes.)
// A damaged MP3 keeps the audio decoded before the damage.
class ClipDecoder {
 public:
  explicit ClipDecoder(PcmFormat output) : output_(output) {}

  // Fails with the reason when no audio is found in the bytes.
  [[nodiscard]] Result<std::vector<uint8_t>> Decode(std::span<const uint8_t> bytes) const;

 private:
  struct Pcm {
    std::vector<uint8_t> bytes;
    PcmFormat format;
  };
  [[nodiscard]] static Result<Pcm> DecodeMp3(std::span<const uint8_t> bytes);
  [[nodiscard]] static Result<Pcm> DecodeWav(std::span<const uint8_t> bytes);
  [[nodiscard]] Result<std::vector<uint8_t>> Convert(Pcm pcm) const;

  PcmFormat output_;
};

}  // namespace trilane
