// A downloaded song is whatever the content server sends: any bytes, with any claimed
// length, must be accepted or refused with a reason, never crash the check.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "backends/audio/Mpg123Decoder.h"
#include "content/SongFileCheck.h"
#include "engine/Log.h"
#include "platform/Platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trilane;
  static CapturingLogSink quiet;
  Log::SetSink(&quiet);
  quiet.Clear();
  if (size < 4) return 0;
  // The first four bytes say how much longer than the head the whole file claims to be.
  std::uint32_t more = 0;
  std::memcpy(&more, data, sizeof more);
  const std::string_view head(reinterpret_cast<const char*>(data + 4), size - 4);
  Mpg123Decoder decoder;
  Platform platform;
  platform.decoder = &decoder;
  ScopedPlatform installed(platform);
  const Status checked = SongFileCheck::Check(head, head.size() + more);
  if (!checked && checked.error().empty()) std::abort();
  return 0;
}
