#pragma once
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/AudioDecoder.h"

namespace trilane {

// MP3 (MPEG 1/2/2.5 layer I-III) decoding on libmpg123, gapless, down-mixed to mono.
class Mpg123Decoder final : public AudioDecoder {
 public:
  Mpg123Decoder() = default;
  ~Mpg123Decoder() override;
  Mpg123Decoder(const Mpg123Decoder&) = delete;
  Mpg123Decoder& operator=(const Mpg123Decoder&) = delete;

  [[nodiscard]] Result<DecodedAudio> Decode(std::span<const std::uint8_t> bytes) const override;
  [[nodiscard]] std::shared_ptr<const AudioDecodeRequest> StartDecode(std::vector<std::uint8_t> bytes) override;
  // Whether a decode started with StartDecode is still running.
  [[nodiscard]] bool IsBusy() const;
  // Reads the whole file, then decodes it (tools and tests; the game goes through the loader).
  [[nodiscard]] Result<DecodedAudio> DecodeFile(const std::string& path) const;

 private:
  class Request;
  // The decoder keeps no request alive: a song's samples go as soon as their taker drops
  // them, not when the next decode starts.
  struct Worker {
    std::weak_ptr<const Request> request;
    std::thread thread;
  };
  [[nodiscard]] static bool Finished(const Worker& worker);
  void JoinFinished();

  std::vector<Worker> workers_;
};

}  // namespace trilane
