// Chart files come from the content server and the packaged data: any bytes must give a
// whole chart or an error, and a chart that reads must write and read back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/SongJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trilane;
  Result<SongJson> chart = SongJson::FromText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!chart) {
    if (chart.error().empty()) std::abort();
    return 0;
  }
  Result<std::string> text = chart.value().ToText();
  if (!text) std::abort();
  Result<SongJson> again = SongJson::FromText(text.value());
  if (!again || again.value().noteDatas != chart.value().noteDatas) std::abort();
  return 0;
}
