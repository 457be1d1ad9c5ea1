/*
 * Checks how text is broken into lines and how labels land in their box. The line breaker is
 * tested alone with a measure of ten units a character, so its expected lines can be worked out by
 * hand. Labels go through a painter bound to an offscreen target at scale 1: one test compares the
 * ink rectangles of longer and longer names, the other clears the target, draws, and reads pixel
 * columns back to find the caret.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "render/OffscreenTarget.h"
#include "render/TextFit.h"
#include "render/TextPainter.h"

namespace trilane {
namespace {

// Ten units a character, whatever its bytes.
float TenACharacter(const std::string& text) {
  float width = 0;
  // A UTF-8 continuation byte has the top bits 10 and adds nothing, so the two bytes of é measure
  // 10, not 20.
  for (const char c : text) width += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 10;
  return width;
}

// In 80 units "three four" would need 100, so the last line keeps "three" and the dots, exactly
// 80. Seven é at width 30 put three on the first line; the four left are too wide for the second,
// where the dots alone take all 30.
TEST(TextFit, BreaksBetweenWordsThenInsideAWordAndCutsWhatIsLeft) {
  struct Case {
    std::string text;
    float width;
    int lines;
    std::vector<std::string> expected;
  };
  const std::string e = "\xC3\xA9";  // é, two bytes
  const Case cases[] = {
      {"short", 80, 2, {"short"}},
      {"one two three", 80, 2, {"one two", "three"}},
      {"one two   three four", 80, 2, {"one two", "three..."}},
      {"abcdefghijkl", 50, 3, {"abcde", "fghij", "kl"}},
      {"abcdefghijkl", 50, 2, {"abcde", "fg..."}},
      {"  hello world  ", 80, 1, {"hello..."}},
      {e + e + e + e + e + e + e, 30, 2, {e + e + e, "..."}},
      {e + e + e + e + e, 30, 2, {e + e + e, e + e}},
      {"   ", 80, 2, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextFit::Lines(c.text, c.width, c.lines, TenACharacter), c.expected) << c.text << " in " << c.width;
}

// Labels drawn one output pixel per canvas unit, with the game's fonts.
class TextPainterTest : public ::testing::Test {
 protected:
  // The painter takes the target's renderer, so target_ must stay declared before painter_:
  // members are built in that order and destroyed in reverse.
  TextPainterTest() : target_(OffscreenTarget::Create(600, 200).value()), painter_(target_->renderer()) {}

  // A song name's label: 48 units, down to 34, then two lines, in 440 x 84.
  static Text Fitted(const std::string& text) {
    Text label;
    label.text = text;
    label.fontSize = 48;
    label.minFontSize = 34;
    label.maxLines = 2;
    label.wrap = false;
    label.alignment = Text::Alignment::MiddleLeft;
    return label;
  }
  SDL_FRect Ink(const Text& label) { return painter_.InkArea(label, kBox, 1); }
  // The brightest channel in a column of the box, over its height.
  float ColumnBrightness(int x) {
    float most = 0;
    for (int y = static_cast<int>(kBox.y); y < static_cast<int>(kBox.y + kBox.h); ++y) {
      const Color c = target_->PixelAt(x, y);
      most = std::max({most, c.r, c.g, c.b});
    }
    return most;
  }
  // Without this, a column read after a draw could still show the caret or letters of the draw
  // before.
  void Clear() {
    SDL_SetRenderDrawColor(target_->renderer(), 0, 0, 0, 255);
    SDL_RenderClear(target_->renderer());
  }

  static constexpr SDL_FRect kBox{20, 40, 440, 84};
  std::unique_ptr<OffscreenTarget> target_;
  TextPainter painter_;
};

TEST_F(TextPainterTest, AFittedLabelShrinksThenTakesTwoLinesThenCutsAndStaysInsideItsBox) {
  ASSERT_TRUE(painter_.ready());
  const SDL_FRect own = Ink(Fitted("Neon Highway"));
  const SDL_FRect shrunk = Ink(Fitted("Morning Lights Extended"));
  const SDL_FRect twoLines = Ink(Fitted("Best of 2020 live session at the big hall"));
  const SDL_FRect cut = Ink(Fitted("Best of 2020 live session at the big hall, the complete recordings, remastered"));
  // With no space to break at, this name can stay inside the box only by being split within the
  // word.
  const SDL_FRect oneWord = Ink(Fitted("Supercalifragilisticexpialidocious_remix_final_master_version_two"));
  EXPECT_LT(shrunk.h, own.h) << "a name a little too long is drawn smaller, still on one line";
  EXPECT_GT(twoLines.h, own.h) << "a name too long at the floor takes two lines";
  for (const SDL_FRect& ink : {own, shrunk, twoLines, cut, oneWord}) {
    EXPECT_GE(ink.x, kBox.x);
    EXPECT_LE(ink.x + ink.w, kBox.x + kBox.w);
    EXPECT_GE(ink.y, kBox.y);
    EXPECT_LE(ink.y + ink.h, kBox.y + kBox.h);
  }
  EXPECT_EQ(cut.h, twoLines.h);
  EXPECT_GT(cut.w, kBox.w * 0.9f) << "the cut falls at the box's width, not at a count of characters";

  Text plain = Fitted("Neon Highway");
  plain.minFontSize = 0;
  EXPECT_EQ(Ink(plain).h, own.h) << "a name that fits is drawn at the label's own size";
}

TEST_F(TextPainterTest, TheCaretStandsRightAfterTheTextOrAtTheStartOfAnEmptyOne) {
  ASSERT_TRUE(painter_.ready());
  Text label;
  label.text = "abc";
  label.fontSize = 44;
  label.alignment = Text::Alignment::MiddleLeft;
  const SDL_FRect ink = Ink(label);
  // The bar must be lit 4 pixels past the ink and dark again 16 past it, which bounds both its
  // place and its width.
  const int after = static_cast<int>(ink.x + ink.w) + 4;

  Clear();
  painter_.Draw(label, kBox, 1, Color::white(), 1);
  EXPECT_LT(ColumnBrightness(after), 0.1f) << "no cursor without the focus";
  label.caret = true;
  Clear();
  painter_.Draw(label, kBox, 1, Color::white(), 1);
  EXPECT_GT(ColumnBrightness(after), 0.9f);
  EXPECT_LT(ColumnBrightness(after + 12), 0.1f) << "a thin bar";

  // With no ink to follow, the caret of a left-aligned label is looked for at the box's own edge,
  // in column 24.
  label.text.clear();
  Clear();
  painter_.Draw(label, kBox, 1, Color::white(), 1);
  EXPECT_GT(ColumnBrightness(static_cast<int>(kBox.x) + 4), 0.9f);
}

}  // namespace
}  // namespace trilane
