#pragma once
#include <cstdint>
#include <span>

#include "engine/Result.h"
#include "platform/DecodedAudio.h"

namespace trilane {

// Turns a compressed song held in memory into mono float samples at the file's own rate.
// Encoder delay and padding are removed, so a sample's index gives the time the player
// hears it. Bytes in which no audio frame is found are an error; a damaged tail keeps the
// audio decoded before it.
class AudioDecoder {
 public:
  virtual ~AudioDecoder() = default;
  [[nodiscard]] virtual Result<DecodedAudio> Decode(std::span<const std::uint8_t> bytes) const = 0;
};

}  // namespace trilane
