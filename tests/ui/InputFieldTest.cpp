/*
 * Sends taps, typed text and keys to a search field and checks what it stores, displays and
 * reports as focus comes and goes. The fixture builds the field with a text and a placeholder over
 * a full-screen background, and its listeners collect each reported change and each finished edit.
 * Tests queue input by frame, run up to a point of interest, then compare the field with those two
 * records.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/ui/UIFixture.h"

namespace trilane {
namespace {

using ::testing::ElementsAre;
using testing::UIFixture;

struct FieldFixture : UIFixture {
  InputField* field = nullptr;
  Text* shown = nullptr;
  Text* hint = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ended;
  // The field covers x 100 to 900 and y 1500 to 1620; the other point meets just the background.
  const Vector2 onField = Pixel({500, 1550});
  const Vector2 elsewhere = Pixel({500, 300});

  FieldFixture() {
    ImageAt("Background", {0, 0}, {1080, 1920});
    world.Build([&] {
      GameObject* search = &ImageAt("Search", {100, 1500}, {800, 120})->gameObject();
      shown = Panel("Text", {0, 0}, {800, 120}, search)->AddComponent<Text>();
      hint = Panel("Placeholder", {0, 0}, {800, 120}, search)->AddComponent<Text>();
      hint->text = "Search";
      field = search->AddComponent<InputField>();
      field->textComponent = shown;
      field->placeholder = hint;
    });
    field->onValueChanged.AddListener([this](const std::string& text) { changes.push_back(text); });
    field->onEndEdit.AddListener([this](const std::string& text) { ended.push_back(text); });
  }
};

TEST_F(FieldFixture, TypingGoesToTheFocusedFieldOnly) {
  driver
      .TextAt(1, "x")  // not focused yet
      .TapAt(2, onField)
      .TextAt(4, "ab")
      .TextAt(5, "\xC3\xA9\t")     // é (two bytes) and a tab that is not text
      .KeyPressAt(6, "backspace")  // removes the whole é
      .KeyPressAt(8, "return")     // done
      .TextAt(10, "z");
  // Stops after the tap but before the first accepted text, to show that focus alone leaves the
  // placeholder visible.
  driver.Run(3);
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(hint->enabled());
  driver.Run(8);
  EXPECT_EQ(field->text(), "ab");
  EXPECT_EQ(shown->text, "ab");
  EXPECT_FALSE(hint->enabled());
  // One entry per edit: the tab is dropped without spoiling the é typed with it, and the backspace
  // reports "ab" a second time.
  EXPECT_THAT(changes, ElementsAre("ab", "ab\xC3\xA9", "ab"));
  EXPECT_THAT(ended, ElementsAre("ab"));
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(FieldFixture, APressElsewhereEndsTheEditing) {
  // The outside tap at frame 4 ends the edit, so the "d" at frame 6 finds no focused field.
  driver.TapAt(1, onField).TextAt(3, "abc").TapAt(4, elsewhere).TextAt(6, "d");
  driver.Run(6);
  EXPECT_EQ(field->text(), "abc");
  EXPECT_THAT(ended, ElementsAre("abc"));
}

TEST_F(FieldFixture, SettingTheTextNotifiesOnlyOnAChangeAndKeepsToTheLimit) {
  field->characterLimit = 3;
  field->SetText("<color=red>");
  field->SetText("<co");  // the same after the limit
  EXPECT_THAT(changes, ElementsAre("<co"));
  EXPECT_EQ(shown->plainText(), "<co");  // shown as typed, never as markup
  field->SetText("");
  EXPECT_TRUE(hint->enabled());
  field->SetTextWithoutNotify("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
  EXPECT_EQ(field->text(), "\xC3\xA9\xC3\xA9\xC3\xA9");  // three characters, six bytes
  // The two are "<co" and the empty string; the repeated value and the silent setter added
  // nothing.
  EXPECT_EQ(changes.size(), 2u);
}

// Frames of 1/60 s: the cursor is shown for half a second, hidden for the next, and
// shown at once again by a keystroke.
TEST_F(FieldFixture, TheTextCursorBlinksWhileTheFieldHasTheFocusAndGoesWithIt) {
  driver.TapAt(1, onField);
  driver.Run(3);
  ASSERT_TRUE(field->isFocused());
  EXPECT_TRUE(shown->caret) << "an empty field shows where typing goes";
  // Thirty frames are one half-second phase, so checks after frames 3, 33, 63 and 93 each fall
  // shortly after a switch.
  driver.Run(30);
  EXPECT_FALSE(shown->caret);
  driver.Run(30);
  EXPECT_TRUE(shown->caret);
  driver.Run(30);
  // The cursor must be hidden here, or the next check could not credit the keystroke with showing
  // it.
  ASSERT_FALSE(shown->caret);
  driver.TextAt(world.time().frameCount + 1, "a").Run(1);
  EXPECT_TRUE(shown->caret);
  driver.TapAt(world.time().frameCount + 1, elsewhere).Run(3);
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(shown->caret);
  // A full second covers both blink phases, so a cursor still blinking without focus would have
  // shown up.
  driver.Run(60);
  EXPECT_FALSE(shown->caret);
}

TEST_F(FieldFixture, AFieldThatIsNotInteractableTakesNoFocus) {
  // Set before the tap, which then gives no focus and leaves the "a" without a receiver.
  field->interactable = false;
  driver.TapAt(1, onField).TextAt(3, "a");
  driver.Run(3);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->text(), "");
}

}  // namespace
}  // namespace trilane
