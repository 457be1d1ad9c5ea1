/*
 * Refuses audio decoding in both forms: the direct call returns a failure, and the started one
 * returns a request that is already done, with null audio and the same error text.
 */
#pragma once
#include "platform/AudioDecoder.h"

namespace trilane {

// No decoder: every song fails to decode, at once.
class NullAudioDecoder final : public AudioDecoder {
 public:
  [[nodiscard]] Result<DecodedAudio> Decode(std::span<const std::uint8_t>) const override {
    return Result<DecodedAudio>::Failure(kRefused);
  }
  [[nodiscard]] std::shared_ptr<const AudioDecodeRequest> StartDecode(std::vector<std::uint8_t>) override {
    return std::make_shared<Refused>();
  }

 private:
  static constexpr char kRefused[] = "no audio decoder on this platform";
  struct Refused final : AudioDecodeRequest {
    [[nodiscard]] bool IsDone() const override { return true; }
    [[nodiscard]] std::shared_ptr<const DecodedAudio> Audio() const override { return nullptr; }
    [[nodiscard]] const std::string& Error() const override { return error; }
    // Held as a string because Error() returns a reference to it.
    std::string error = kRefused;
  };
};

}  // namespace trilane
