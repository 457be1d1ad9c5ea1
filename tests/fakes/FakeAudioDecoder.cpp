/*
 * Uses a file's bytes as a string key into the canned audio. StartDecode does the whole lookup
 * before it returns and hands out a request that already holds the outcome.
 */
#include "tests/fakes/FakeAudioDecoder.h"

namespace trilane {

class FakeAudioDecoder::Request final : public AudioDecodeRequest {
 public:
  explicit Request(Result<DecodedAudio> decoded) {
    // Exactly one side is filled: a failed decode leaves the audio pointer null and keeps the
    // error text.
    if (decoded)
      audio_ = std::make_shared<const DecodedAudio>(std::move(decoded).value());
    else
      error_ = decoded.error();
  }
  [[nodiscard]] bool IsDone() const override { return true; }
  [[nodiscard]] std::shared_ptr<const DecodedAudio> Audio() const override { return audio_; }
  [[nodiscard]] const std::string& Error() const override { return error_; }

 private:
  std::shared_ptr<const DecodedAudio> audio_;
  std::string error_;
};

void FakeAudioDecoder::Serve(const std::string& bytes, DecodedAudio audio) { audio_[bytes] = std::move(audio); }

Result<DecodedAudio> FakeAudioDecoder::Decode(std::span<const std::uint8_t> bytes) const {
  const auto found = audio_.find(std::string(bytes.begin(), bytes.end()));
  if (found == audio_.end()) return Result<DecodedAudio>::Failure("mp3 decoding: no audio frame found");
  return found->second;
}

// Counts failed lookups too, but not direct calls to Decode.
std::shared_ptr<const AudioDecodeRequest> FakeAudioDecoder::StartDecode(std::vector<std::uint8_t> bytes) {
  ++startedDecodes_;
  return std::make_shared<Request>(Decode(bytes));
}

}  // namespace trilane
