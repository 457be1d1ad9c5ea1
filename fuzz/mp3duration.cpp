// The music browser reads the duration of any file that ends in .mp3: any bytes must give
// a length or an error text, never a crash, a hang or a negative length.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "backends/audio/Mp3Duration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static trilane::Mp3Duration durations;  // one handle for every input, as the browser keeps one
  const trilane::Result<std::int64_t> length = durations.BytesMilliseconds(std::span<const std::uint8_t>(data, size));
  if (length) {
    if (length.value() < 0) std::abort();
  } else if (length.error().empty()) {
    std::abort();
  }
  return 0;
}
