// Save files are outside input (another build, a broken write, a hand-edited file): any
// bytes must give a record or an error, and a record that reads must write and read back
// the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "backends/nrbf/NrbfSerializer.h"
#include "tests/support/RecordCompare.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const trilane::NrbfSerializer serializer;
  const auto record = serializer.Deserialize(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!record) {
    if (record.error().empty()) std::abort();
    return 0;
  }
  const auto bytes = serializer.Serialize(record.value());
  if (!bytes) std::abort();
  const auto again = serializer.Deserialize(bytes.value());
  if (!again || !trilane::test_support::SameRecord(again.value(), record.value())) std::abort();
  return 0;
}
