#pragma once
#include <cstddef>
#include <string_view>

namespace trilane {

// Measures and cuts UTF-8 text the way the game's texts are counted: in UTF-16 code units
// (a character outside the Basic Multilingual Plane, such as most emoji, counts two). A
// cut never falls inside a character, nor between a character and the marks that belong
// to it (combining accents, variation selectors, skin tones, zero-width joins, flag pairs).
// Bytes that are not valid UTF-8 count one unit each and are kept as they are.
class Utf16Text {
 public:
  [[nodiscard]] static std::size_t Length(std::string_view utf8);
  // The longest prefix that ends on a character boundary and is at most `maxUnits` long.
  [[nodiscard]] static std::string_view Prefix(std::string_view utf8, std::size_t maxUnits);
};

}  // namespace trilane
