#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace trilane {

// Breaks a text into lines no wider than a width, at most a number of them, for labels
// that must fit their rectangle: a line breaks between words where it can, inside a word
// that is too wide on its own, and the last line ends in "..." when text is left over.
// Lines never start or end with blanks, and a cut never falls inside a character.
class TextFit {
 public:
  using Measure = std::function<float(const std::string&)>;  // the width of a text as drawn
  static constexpr char kCut[] = "...";

  [[nodiscard]] static std::vector<std::string> Lines(std::string_view text, float maxWidth, int maxLines,
                                                      const Measure& measure);

 private:
  // How many bytes of `text` the next line takes.
  [[nodiscard]] static std::size_t LineLength(std::string_view text, float maxWidth, const Measure& measure);
  // `text` whole when it fits, else as much of it as fits before "...".
  [[nodiscard]] static std::string CutToWidth(std::string_view text, float maxWidth, const Measure& measure);
};

}  // namespace trilane
