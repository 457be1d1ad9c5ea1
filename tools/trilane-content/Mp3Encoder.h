#pragma once
#include <vector>

#include "engine/Result.h"
#include "tools/trilane-content/StereoBuffer.h"

namespace trilane {

// Encodes float stereo to MP3 with LAME: constant bit rate, joint stereo, and the
// encoder-delay tag at the front so decoders play it back sample-aligned.
class Mp3Encoder {
 public:
  Mp3Encoder(int sampleRate, int kbps) : rate_(sampleRate), kbps_(kbps) {}

  [[nodiscard]] Result<std::vector<unsigned char>> Encode(const StereoBuffer& audio) const;

 private:
  int rate_;
  int kbps_;
};

}  // namespace trilane
