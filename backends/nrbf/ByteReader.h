#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
  std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Fixed(4))); }
  // `size` bytes (at most 8) as an unsigned little-endian number. Inline: a save record's
  // notes are millions of such reads.
  std::uint64_t Fixed(std::size_t size) {
    Need(size, "a value");
    std::uint64_t value = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&value, bytes_.data() + offset_, size);  // the stream's own byte order
    } else {
      for (std::size_t i = 0; i < size; ++i) value |= std::uint64_t{static_cast<std::uint8_t>(bytes_[offset_ + i])} << (8 * i);
    }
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
