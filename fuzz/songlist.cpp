// Song lists come from the packaged catalogue and from the player's own folder: any bytes
// must give songs or an error, never a crash; a list that reads writes and reads back the
// same, and no catalogue song can name a file outside the song folder.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "backends/desktop/DesktopApplicationFacts.h"
#include "backends/store/MemoryPreferenceStore.h"
#include "content/ItemGameContainer.h"
#include "content/SongDataContainer.h"
#include "engine/Log.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"

namespace {

class SilentLog final : public trilane::LogSink {
 public:
  void Write(trilane::LogLevel, std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trilane;
  static SilentLog silent;
  Log::SetSink(&silent);
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  ItemGameContainer::Reading local = ItemGameContainer::JsonDecode(text);
  Result<std::string> written = ItemGameContainer::JsonEncode(local.songs);
  if (!written) std::abort();  // parsed text is valid UTF-8, so it always writes
  ItemGameContainer::Reading again = ItemGameContainer::JsonDecode(written.value());
  if (!again.complete() || ItemGameContainer::JsonEncode(again.songs).value() != written.value()) std::abort();

  MemoryPreferenceStore prefs;
  DesktopApplicationFacts app("/data", "/assets", "http://127.0.0.1:8765/");
  Platform platform;
  platform.prefs = &prefs;
  platform.app = &app;
  ScopedPlatform installed(platform);
  for (const auto& song : SongDataContainer::DataDecode(text)) {
    if (!FileSystem::IsInside("/data/Song", song->pathMp3) || !FileSystem::IsInside("/data/Song", song->pathJsonArcher))
      std::abort();
  }
  return 0;
}
