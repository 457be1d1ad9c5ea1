/*
 * Checks UTF-8 one character at a time. DecodeOne takes the length from the lead byte, gathers the
 * continuation bits and then tests the resulting value; IsValid repeats this to the end of the
 * text.
 */
#include "backends/nrbf/Utf8.h"

namespace trilane::nrbf {

std::size_t Utf8::DecodeOne(std::string_view text, std::uint32_t& codePoint) {
  if (text.empty()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  std::size_t length = 0;
  std::uint32_t minimum = 0;
  // The lead bytes 0xC0 and 0xC1 are left out, as they could only start overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, minimum = 0x80, codePoint = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, minimum = 0x800, codePoint = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, minimum = 0x10000, codePoint = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  // The bytes E0 80 80 decode to 0, below the three-byte minimum of 0x800, and are refused.
  // codePoint has been overwritten by then, so it counts only when the result is not 0.
  if (codePoint < minimum || codePoint > 0x10FFFF || surrogate) return 0;
  return length;
}

bool Utf8::IsValid(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // Runs of ASCII are the common case in paths and type names.
    if (static_cast<std::uint8_t>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    std::uint32_t codePoint = 0;
    const std::size_t length = DecodeOne(text.substr(i), codePoint);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

}  // namespace trilane::nrbf
