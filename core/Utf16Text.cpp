/*
 * Walks UTF-8 text from front to back while counting UTF-16 units. Decode reads one code point and
 * Units gives its cost; NextCluster groups code points that must stay together. Length adds up
 * single code points, since grouping would not change the sum, while Prefix steps by whole
 * clusters and so can stop only between them. Each step consumes at least one byte, so the loops
 * end even on malformed text.
 */
#include "core/Utf16Text.h"

#include <cstdint>

namespace trilane {

namespace {

struct CodePoint {
  char32_t value;
  std::size_t bytes;  // length of its UTF-8 form; an invalid byte is a code point of one byte
  bool valid;
};

// `at` must lie inside the text, because the lead byte is read unchecked. For E2 82 AC the value
// grows from 0x2 to 0x82 to 0x20AC, with a length of 3.
CodePoint Decode(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    // A continuation byte or one from 0xF8 up cannot start a character; consuming just that byte
    // lets decoding resume at the next one.
    return {0xFFFD, 1, false};
  }
  if (at + length > text.size()) return {0xFFFD, 1, false};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {0xFFFD, 1, false};
    value = (value << 6) | (byte(i) & 0x3F);
  }
  // Rejects overlong forms, surrogates and values past the Unicode range: C0 80 decodes to 0,
  // below the two-byte minimum of 0x80.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {0xFFFD, 1, false};
  return {value, length, true};
}

std::size_t Units(const CodePoint& cp) { return cp.valid && cp.value >= 0x10000 ? 2 : 1; }

constexpr char32_t kZeroWidthJoiner = 0x200D;

// Code points that extend the character before them instead of starting a new one.
bool IsExtending(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0x3099 && c <= 0x309A) ||
         (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0x1F3FB && c <= 0x1F3FF) ||
         (c >= 0xE0020 && c <= 0xE007F) || c == kZeroWidthJoiner;
}

bool IsRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

struct Cluster {
  std::size_t bytes;
  std::size_t units;
};

// One user-perceived character starting at `at`: a code point with its extending marks,
// a zero-width-joined sequence, or a pair of regional indicators (a flag).
Cluster NextCluster(std::string_view text, std::size_t at) {
  CodePoint first = Decode(text, at);
  Cluster cluster{first.bytes, Units(first)};
  if (!first.valid) return cluster;
  bool joinNext = false;
  while (at + cluster.bytes < text.size()) {
    const CodePoint next = Decode(text, at + cluster.bytes);
    if (!next.valid) break;
    // Pairs flag halves only while the cluster holds just its first code point, so four regional
    // indicators in a row form two flags, not one cluster.
    const bool secondFlagHalf =
        cluster.bytes == first.bytes && IsRegionalIndicator(first.value) && IsRegionalIndicator(next.value);
    if (!joinNext && !IsExtending(next.value) && !secondFlagHalf) break;
    // A joiner takes in whatever valid code point follows it: two emoji of two units each around a
    // joiner make one cluster of 5 units.
    joinNext = next.value == kZeroWidthJoiner;
    cluster.bytes += next.bytes;
    cluster.units += Units(next);
  }
  return cluster;
}

}  // namespace

std::size_t Utf16Text::Length(std::string_view utf8) {
  std::size_t units = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    const CodePoint cp = Decode(utf8, at);
    units += Units(cp);
    at += cp.bytes;
  }
  return units;
}

std::string_view Utf16Text::Prefix(std::string_view utf8, std::size_t maxUnits) {
  std::size_t bytes = 0;
  std::size_t units = 0;
  while (bytes < utf8.size()) {
    const Cluster cluster = NextCluster(utf8, bytes);
    // A cluster that does not fit is left out whole: "e" with a combining accent needs 2 units, so
    // a limit of 1 gives an empty prefix.
    if (units + cluster.units > maxUnits) break;
    bytes += cluster.bytes;
    units += cluster.units;
  }
  return utf8.substr(0, bytes);
}

}  // namespace trilane
