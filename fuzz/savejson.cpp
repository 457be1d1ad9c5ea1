// trilane-save from-json reads a record a person wrote or edited: any text must give a
// record or an error, and a record that reads must print and read back bit for bit, the
// largest floats, the smallest and the values JSON has no number for included.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tests/support/RecordCompare.h"
#include "tools/trilane-save/SaveJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trilane;
  const Result<StoredSongsNotes> record = SaveJson::Read(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!record) {
    if (record.error().empty()) std::abort();
    return 0;
  }
  const Result<StoredSongsNotes> again = SaveJson::Read(SaveJson::Write(record.value()));
  if (!again || !test_support::SameRecord(again.value(), record.value())) std::abort();
  return 0;
}
