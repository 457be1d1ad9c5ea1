/*
 * Builds a stream in one growing string: wider values are split into bytes, low end first, and
 * Take hands the finished string over.
 */
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "backends/nrbf/NrbfFormat.h"

namespace trilane::nrbf {

// Appends little-endian values to a byte string.
class ByteWriter {
 public:
  void Reserve(std::size_t size) { bytes_.reserve(size); }
  void U8(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
  void Record(RecordType type) { U8(static_cast<std::uint8_t>(type)); }
  void I32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    const char le[4] = {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
                        static_cast<char>(bits >> 24)};
    bytes_.append(le, 4);
  }
  void F32(float value) {
    std::uint32_t bits = 0;
    // Copies the bit pattern unchanged: 1.0f is 0x3F800000 and goes out as 00 00 80 3F.
    std::memcpy(&bits, &value, sizeof bits);
    I32(static_cast<std::int32_t>(bits));
  }
  void Bool(bool value) { U8(value ? 1 : 0); }
  // A 7-bit-encoded byte length, then the bytes. The caller has checked the text is UTF-8.
  void LengthPrefixedString(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
      // Low seven bits first, the top bit saying that more follow: 300 goes out as AC 02. Bit 7 of
      // the length, hidden by the flag here, comes again after the shift.
      U8(static_cast<std::uint8_t>(length | 0x80));
      length >>= 7;
    }
    U8(static_cast<std::uint8_t>(length));
    bytes_.append(text);
  }

  [[nodiscard]] std::string Take() && { return std::move(bytes_); }

 private:
  std::string bytes_;
};

}  // namespace trilane::nrbf
