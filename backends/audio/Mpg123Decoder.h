#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/WorkerThreads.h"
#include "platform/AudioDecoder.h"

struct mpg123_handle_struct;

namespace trilane {

// MP3 (MPEG 1/2/2.5 layer I-III) decoding on libmpg123, gapless, down-mixed to mono. A
// long song is decoded in blocks on several threads at once, each block started a few
// frames early so that it comes out sample for sample as one decode from the start would.
class Mpg123Decoder final : public AudioDecoder {
 public:
  // threads: how many blocks of one song decode at once.
  explicit Mpg123Decoder(int threads = WorkerThreads());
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
  [[nodiscard]] std::optional<std::vector<float>> DecodeInBlocks(std::span<const std::uint8_t> bytes,
                                                                 mpg123_handle_struct* handle, long rate) const;
  void JoinFinished();

  int threads_;
  std::vector<Worker> workers_;
};

}  // namespace trilane
