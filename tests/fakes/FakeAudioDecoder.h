#pragma once
#include <map>
#include <string>

#include "platform/AudioDecoder.h"

namespace trilane {

// A decoder that answers from canned audio, keyed by the exact bytes of a file, for tests
// that decide what a song sounds like without encoding one. Bytes without an entry fail as
// a file without any audio frame does. Decodes started through StartDecode are done at once.
class FakeAudioDecoder final : public AudioDecoder {
 public:
  void Serve(const std::string& bytes, DecodedAudio audio);

  [[nodiscard]] Result<DecodedAudio> Decode(std::span<const std::uint8_t> bytes) const override;
  [[nodiscard]] std::shared_ptr<const AudioDecodeRequest> StartDecode(std::vector<std::uint8_t> bytes) override;

  [[nodiscard]] int startedDecodes() const { return startedDecodes_; }

 private:
  class Request;
  std::map<std::string, DecodedAudio> audio_;
  int startedDecodes_ = 0;
};

}  // namespace trilane
