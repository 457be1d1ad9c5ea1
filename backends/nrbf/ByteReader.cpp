/*
 * Walks one offset forward through a byte view and throws, naming that offset, when the bytes left
 * do not suffice. Blocks and strings come back as views into the same bytes, which must outlive
 * them.
 */
#include "backends/nrbf/ByteReader.h"

#include "backends/nrbf/NrbfError.h"
#include "backends/nrbf/Utf8.h"

namespace trilane::nrbf {

void ByteReader::Fail(const std::string& what) const {
  throw NrbfError("at byte " + std::to_string(offset_) + ": " + what);
}

void ByteReader::Overrun(const char* what) const { Fail(std::string(what) + " runs past the end of the data"); }

std::uint8_t ByteReader::U8() {
  Need(1, "a byte");
  return static_cast<std::uint8_t>(bytes_[offset_++]);
}


std::string_view ByteReader::Take(std::size_t size) {
  Need(size, "a block of bytes");
  const std::string_view taken = bytes_.substr(offset_, size);
  offset_ += size;
  return taken;
}

std::string_view ByteReader::LengthPrefixedString() {
  const std::size_t start = offset_;
  std::uint32_t length = 0;
  // The low seven bits come first: 0xAC 0x02 gives 0x2C + (2 << 7) = 300.
  for (int shift = 0;; shift += 7) {
    const std::uint8_t part = U8();
    // The fifth byte may add only bits 28 to 30; more would pass 2^31 - 1 or ask for a sixth byte.
    if (shift == 28 && part > 0x07) Fail("a string length is larger than the format allows");
    length |= std::uint32_t{part & 0x7Fu} << shift;
    if ((part & 0x80) == 0) break;
  }
  if (length > remaining()) Fail("a string length of " + std::to_string(length) + " runs past the end of the data");
  const std::string_view text = Take(length);
  if (!Utf8::IsValid(text)) {
    // Back to the length prefix, so the error names where the string starts.
    offset_ = start;
    Fail("a string is not valid UTF-8");
  }
  return text;
}

std::uint32_t ByteReader::Utf8Char() {
  std::uint32_t codePoint = 0;
  const std::size_t length = Utf8::DecodeOne(bytes_.substr(offset_), codePoint);
  if (length == 0) Fail("a character is not valid UTF-8");
  offset_ += length;
  return codePoint;
}

}  // namespace trilane::nrbf
