#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace trilane::nrbf {

// Strict UTF-8 as the format requires: no overlong forms, no surrogates, nothing past
// U+10FFFF, no stray or missing continuation bytes.
class Utf8 {
 public:
  [[nodiscard]] static bool IsValid(std::string_view text);
  // Length in bytes of the well-formed character that starts `text`, or 0 when it does not
  // start with one. `codePoint` receives the character.
  [[nodiscard]] static std::size_t DecodeOne(std::string_view text, std::uint32_t& codePoint);
};

}  // namespace trilane::nrbf
