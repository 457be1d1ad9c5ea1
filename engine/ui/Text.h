#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextRun.h"

namespace trilane {

// A label. With richText on, colour tags in `text` split it into coloured runs (see
// RichText); renderers draw runs(), wrapped to the rectangle's width when wrap is on.
// Labels do not catch the pointer unless raycastTarget is set: a tap on a button's caption
// reaches the button's image below.
class Text : public Graphic {
 public:
  enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
  };

  Text() { raycastTarget = false; }

  std::string text;
  int fontSize = 40;  // canvas units
  Alignment alignment = Alignment::MiddleCenter;
  bool bold = false;
  bool richText = true;
  bool wrap = true;
  // A dark rim of this many canvas units around the glyphs (0: none, light text then gets
  // a soft shadow), for labels that must read over any background.
  float outline = 0;
  Color outlineColor{0.05f, 0.05f, 0.12f, 0.9f};
  // A label that must fit its rectangle whatever its text (a song's name): above 0, a
  // text too wide for one line is drawn smaller, down to this size; at this size it takes
  // up to maxLines lines, and what is left over is cut with "..." at the rectangle's
  // width. A fitted label is drawn in one colour, the text's first.
  int minFontSize = 0;
  int maxLines = 1;
  // A text cursor after the last character (an input field sets it while it has the
  // focus, blinking); drawn at the start of the line when the text is empty.
  bool caret = false;

  // The text as drawn: its runs with their colours (color's alpha applied; the tint and
  // fade groups are the renderer's to multiply in).
  [[nodiscard]] const std::vector<TextRun>& runs() const;
  // The text without its tags.
  [[nodiscard]] std::string plainText() const;

 private:
  // Parsed once per change of text or colour.
  mutable std::vector<TextRun> runs_;
  mutable std::string parsedText_;
  mutable Color parsedColor_;
  mutable bool parsedRich_ = false;
  mutable bool parsed_ = false;
};

}  // namespace trilane
