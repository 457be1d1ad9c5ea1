#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace trilane::nrbf {

// Little-endian reads from a byte string that never go past its end: every read that would
// is a NrbfError naming the offset.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  [[nodiscard]] std::size_t offset() const { return offset_; }
  [[nodiscard]] std::size_t remaining() const { return bytes_.size() - offset_; }
  [[nodiscard]] bool AtEnd() const { return offset_ == bytes_.size(); }

  std::uint8_t U8();
  std::int32_t I32();
  // `size` bytes (at most 8) as an unsigned little-endian number.
  std::uint64_t Fixed(std::size_t size);
  std::string_view Take(std::size_t size);
  // A 7-bit-encoded length and that many bytes of UTF-8, checked.
  std::string_view LengthPrefixedString();
  // One UTF-8 character, as a Char value is stored.
  std::uint32_t Utf8Char();

  [[noreturn]] void Fail(const std::string& what) const;

 private:
  void Need(std::size_t size, const char* what) const;

  std::string_view bytes_;
  std::size_t offset_ = 0;
};

}  // namespace trilane::nrbf
