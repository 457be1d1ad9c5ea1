// Device file names are arbitrary bytes: a title is always a prefix of the cleaned name that
// fits the length, ending on a character boundary, followed by "..." when cut.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/ConstraintsProperty.h"
#include "core/Utf16Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace trilane;
  if (size < 1) return 0;
  const int length = data[0] % 40;
  const std::string name(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string full = ConstraintsProperty::FileNameToTitle(name, 1000000);
  const std::string title = ConstraintsProperty::FileNameToTitle(name, length);
  if (Utf16Text::Length(full) <= static_cast<std::size_t>(length)) {
    if (title != full) std::abort();
    return 0;
  }
  if (!title.ends_with("...")) std::abort();
  const std::string kept = title.substr(0, title.size() - 3);
  if (!full.starts_with(kept) || Utf16Text::Length(kept) > static_cast<std::size_t>(length)) std::abort();
  if (Utf16Text::Prefix(full, static_cast<std::size_t>(length)) != kept) std::abort();
  return 0;
}
