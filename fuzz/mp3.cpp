// An imported song is any file the player picks: any bytes must decode to audio or give an
// error text, and decoded audio must analyse without trouble.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "backends/audio/Mpg123Decoder.h"
#include "analysis/FluxOnsetDetector.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trilane;
  static CapturingLogSink quiet;
  Log::SetSink(&quiet);
  Result<DecodedAudio> audio = Mpg123Decoder().Decode(std::span<const std::uint8_t>(data, size));
  if (!audio) {
    if (audio.error().empty()) std::abort();
    return 0;
  }
  if (audio.value().sampleRate <= 0) std::abort();
  quiet.Clear();
  const std::optional<std::vector<Onset>> onsets = FluxOnsetDetector().Detect(audio.value());
  if (!onsets) std::abort();
  for (const Onset& onset : *onsets) {
    if (!(onset.timestamp >= 0) || !(onset.strength >= 0)) std::abort();
  }
  return 0;
}
