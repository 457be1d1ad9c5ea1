#pragma once
#include <string>
#include <string_view>

namespace trilane {

// Letter case in UTF-8 text, for searches that ignore it: every letter that has an upper
// and a lower form compares as one, in any script (É and é, Σ, σ and ς, Ж and ж), not only
// A to Z. Bytes that are not valid UTF-8 are kept as they are.
class TextCase {
 public:
  // The text with each letter in one form (lower case after upper-casing, which also
  // brings the Greek final sigma and the German capital sharp s together with their pairs).
  [[nodiscard]] static std::string Fold(std::string_view utf8);
  // Whether `term` occurs in `text`, ignoring case.
  [[nodiscard]] static bool Contains(std::string_view text, std::string_view term);
};

}  // namespace trilane
