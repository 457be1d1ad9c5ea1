#pragma once
#include <string>

#include "platform/AudioDecoder.h"

namespace trilane {

// MP3 (MPEG 1/2/2.5 layer I-III) decoding on libmpg123, gapless, down-mixed to mono.
class Mpg123Decoder final : public AudioDecoder {
 public:
  [[nodiscard]] Result<DecodedAudio> Decode(std::span<const std::uint8_t> bytes) const override;
  // Reads the whole file, then decodes it (tools and tests; the game goes through the loader).
  [[nodiscard]] Result<DecodedAudio> DecodeFile(const std::string& path) const;
};

}  // namespace trilane
