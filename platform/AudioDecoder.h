#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Result.h"
#include "platform/DecodedAudio.h"

namespace trilane {

// A decode running away from the game thread, which polls IsDone() once per frame.
class AudioDecodeRequest {
 public:
  virtual ~AudioDecodeRequest() = default;
  [[nodiscard]] virtual bool IsDone() const = 0;
  // Once done: the audio, or null with Error() telling why.
  [[nodiscard]] virtual std::shared_ptr<const DecodedAudio> Audio() const = 0;
  [[nodiscard]] virtual const std::string& Error() const = 0;
};

// Turns a compressed song held in memory into mono float samples at the file's own rate.
// Encoder delay and padding are removed, so a sample's index gives the time the player
// hears it. Bytes in which no audio frame is found are an error; a damaged tail keeps the
// audio decoded before it. A song that plays longer than kLongestSeconds is refused before
// any of it is decoded, with an error that starts with kTooLong: no level runs that long,
// and its samples alone would take hundreds of megabytes.
class AudioDecoder {
 public:
  static constexpr double kLongestSeconds = 60 * 60;
  static constexpr char kTooLong[] = "the song is longer than an hour";

  virtual ~AudioDecoder() = default;
  [[nodiscard]] virtual Result<DecodedAudio> Decode(std::span<const std::uint8_t> bytes) const = 0;
  // The same on a worker thread: a whole song takes a good part of a second, far more than
  // a frame. Destroying the decoder waits for the decodes it started.
  [[nodiscard]] virtual std::shared_ptr<const AudioDecodeRequest> StartDecode(std::vector<std::uint8_t> bytes) = 0;
};

}  // namespace trilane
