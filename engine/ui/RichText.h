#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/ui/TextRun.h"

namespace trilane {

// Colour tags inside label texts: "Do you want to import: \n<color='#e8f618'>Song</color> ?"
// gives a run in the base colour and one in yellow. A tag's value is #RRGGBB, #RRGGBBAA
// or a plain colour name, bare or in single or double quotes; tags nest. A tag that does
// not parse, and a closing tag with nothing open, are shown as written; a tag left open
// colours the rest of the text. A tag's alpha is multiplied by the base colour's alpha, so
// fading a label fades its coloured words too.
class RichText {
 public:
  [[nodiscard]] static std::vector<TextRun> Parse(std::string_view text, Color base);
  // The colour of a tag value ("#e8f618", "'red'"), if it is one.
  [[nodiscard]] static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace trilane
