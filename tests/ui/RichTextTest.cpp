/*
 * Checks that colour tags in a string become runs of text with one colour each, and that a Text
 * label keeps its runs in step with its fields. RichText::Parse is tested alone with a base
 * colour, then through a label that belongs to no World.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace trilane {
namespace {

constexpr Color kBase{1, 1, 1, 1};
constexpr Color kYellow{0xe8 / 255.0f, 0xf6 / 255.0f, 0x18 / 255.0f, 1};
constexpr Color kRed{1, 0, 0, 1};

TEST(RichText, ColourTagsSplitTheTextIntoRuns) {
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  // Nested tags act as a stack: closing the yellow one returns to red, not to the base. Tags that
  // cannot be read stay in the text, and a coloured stretch with nothing in it gives no run.
  const Case cases[] = {
      {"plain", {{"plain", kBase}}},
      {"Do you want to import: \n<color='#e8f618'>Song</color> ?",
       {{"Do you want to import: \n", kBase}, {"Song", kYellow}, {" ?", kBase}}},
      {"<color=#E8F618>a</color>", {{"a", kYellow}}},
      {"<COLOR=\"red\">a</Color>b", {{"a", kRed}, {"b", kBase}}},
      {"<color=#ff000080>half</color>", {{"half", {1, 0, 0, 128 / 255.0f}}}},
      {"a<color=red>b<color=#e8f618>c</color>d</color>e",
       {{"a", kBase}, {"b", kRed}, {"c", kYellow}, {"d", kRed}, {"e", kBase}}},
      {"<color=red>open to the end", {{"open to the end", kRed}}},
      {"<color=#red>x</color>", {{"<color=#red>x</color>", kBase}}},  // not a colour: shown as written
      {"a</color>b", {{"a</color>b", kBase}}},                        // nothing open
      {"<color=red", {{"<color=red", kBase}}},
      {"1 < 2 <b>", {{"1 < 2 <b>", kBase}}},
      {"<color=red></color>", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.text, kBase), c.runs) << c.text;
}

TEST(RichText, FadingALabelFadesItsColouredWords) {
  // The six-digit colour gives no alpha of its own, so the base's 0.5 must reach the yellow run.
  const std::vector<TextRun> runs = RichText::Parse("a<color=#e8f618>b</color>", {1, 1, 1, 0.5f});
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_FLOAT_EQ(runs[1].color.a, 0.5f);
}

TEST(RichText, ALabelReparsesWhenItsTextOrColourChanges) {
  Text label;
  label.text = "<color=red>3</color>";
  EXPECT_EQ(label.runs().size(), 1u);
  EXPECT_EQ(label.plainText(), "3");
  // The runs were already read once, so a label that kept the old result would fail here.
  label.text = "x<color=red>4</color>";
  EXPECT_EQ(label.plainText(), "x4");
  label.SetAlpha(0);
  EXPECT_FLOAT_EQ(label.runs()[0].color.a, 0);
  label.richText = false;
  EXPECT_EQ(label.plainText(), "x<color=red>4</color>");
}

}  // namespace
}  // namespace trilane
