#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace trilane::nrbf {

// Up to 8 bytes as an unsigned little-endian number. Each size a primitive has is a copy of
// a known size, not a call: a save record's notes are millions of such reads.
inline std::uint64_t LittleEndian(std::string_view bytes) {
  std::uint64_t value = 0;
  if constexpr (std::endian::native == std::endian::little) {  // the stream's own byte order
    switch (bytes.size()) {
      case 1: return static_cast<std::uint8_t>(bytes[0]);
      case 2: std::memcpy(&value, bytes.data(), 2); return value;
      case 4: std::memcpy(&value, bytes.data(), 4); return value;
      case 8: std::memcpy(&value, bytes.data(), 8); return value;
      default: break;
    }
  }
  for (std::size_t i = 0; i < bytes.size(); ++i) value |= std::uint64_t{static_cast<std::uint8_t>(bytes[i])} << (8 * i);
  return value;
}

// Little-endian reads from a byte string that never go past its end: every read that would
// is a NrbfError naming the offset.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  [[nodiscard]] std::size_t offset() const { return offset_; }
  [[nodiscard]] std::size_t remaining() const { return bytes_.size() - offset_; }
  [[nodiscard]] bool AtEnd() const { return offset_ == bytes_.size(); }

  std::uint8_t U8();
  std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Fixed(4))); }
  // `size` bytes (at most 8) as an unsigned little-endian number.
  std::uint64_t Fixed(std::size_t size) {
    Need(size, "a value");
    const std::uint64_t value = LittleEndian(bytes_.substr(offset_, size));
    offset_ += size;
    return value;
  }
  std::string_view Take(std::size_t size);
  // A 7-bit-encoded length and that many bytes of UTF-8, checked.
  std::string_view LengthPrefixedString();
  // One UTF-8 character, as a Char value is stored.
  std::uint32_t Utf8Char();

  [[noreturn]] void Fail(const std::string& what) const;

 private:
  void Need(std::size_t size, const char* what) const {
    if (size > remaining()) Overrun(what);
  }
  [[noreturn]] void Overrun(const char* what) const;

  std::string_view bytes_;
  std::size_t offset_ = 0;
};

}  // namespace trilane::nrbf
