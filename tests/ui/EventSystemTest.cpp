/*
 * Plays scripted pointer input into a small UI world and checks which callbacks it causes: button
 * clicks, drags and raw pointer events. The fixture supplies one button whose listener adds to a
 * shared click counter, and the log components append to a journal that the tests compare in
 * order. A test first queues input on the driver by frame number, then runs frames and looks at
 * the result. Frame numbers keep counting across runs, so stopping between two queued events lets
 * a test inspect the state midway.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/IPointerClickHandler.h"
#include "tests/ui/UIFixture.h"

namespace trilane {
namespace {

using ::testing::ElementsAre;
using testing::UIFixture;

// Writes every pointer event it gets into a journal.
struct PointerLog : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
  // Must point at a vector before the first pointer event arrives, because the handlers use it
  // unchecked.
  std::vector<std::string>* journal = nullptr;
  void OnPointerDown(const PointerEventData&) override { journal->push_back("Down"); }
  void OnPointerUp(const PointerEventData&) override { journal->push_back("Up"); }
  void OnPointerClick(const PointerEventData&) override { journal->push_back("Click"); }
};

// Also drags, written as "Drag(dx,dy)".
struct DragLog : PointerLog, IBeginDragHandler, IDragHandler, IEndDragHandler {
  void OnBeginDrag(const PointerEventData&) override { journal->push_back("BeginDrag"); }
  void OnDrag(const PointerEventData& e) override {
    // The casts drop any fraction, so the journal compares as whole units.
    journal->push_back("Drag(" + std::to_string(static_cast<int>(e.delta.x)) + "," +
                       std::to_string(static_cast<int>(e.delta.y)) + ")");
  }
  void OnEndDrag(const PointerEventData&) override { journal->push_back("EndDrag"); }
};

struct EventFixture : UIFixture {
  std::vector<std::string> journal;
  int clicks = 0;
  // Covers x 400 to 680 and y 900 to 1020, so (500, 950) and (660, 1000) are on it and (100, 100)
  // is not.
  Button* button = ButtonAt("Button", {400, 900}, {280, 120});

  EventFixture() {
    button->onClick.AddListener([this] { ++clicks; });
  }
};

// Two of the four gestures count. The second travels about 168 units, yet still clicks because
// nothing here handles drags; compare the drag test below, where a shorter move cancels the click.
// The extra image gives the off-button press and release a real target of their own.
TEST_F(EventFixture, AClickIsAPressAndReleaseOnTheSameTarget) {
  ImageAt("Elsewhere", {0, 0}, {200, 200});
  const Vector2 onButton = Pixel({500, 950});
  const Vector2 alsoOnButton = Pixel({660, 1000});
  driver
      .TapAt(1, onButton)  // click
      .PressAt(3, onButton)
      .MoveAt(4, alsoOnButton)
      .ReleaseAt(5, alsoOnButton)  // moved but stayed on it: click
      .PressAt(7, onButton)
      .ReleaseAt(8, Pixel({100, 100}))  // released elsewhere
      .PressAt(10, Pixel({100, 100}))
      .ReleaseAt(11, onButton);  // pressed elsewhere
  driver.Run(12);
  EXPECT_EQ(clicks, 2);
}

// Bypasses the driver to put both events in one input frame, so the pointer is already up again
// when the step ends. A click found by comparing held states between frames would be missed here.
TEST_F(EventFixture, APressAndReleaseInOneFrameIsAClick) {
  InputRecorder recorder;
  recorder.PointerDown(Pixel({500, 950}));
  recorder.PointerUp(Pixel({500, 950}));
  world.SetInput(recorder.TakeFrame());
  world.Step(1.0f / 60);
  EXPECT_EQ(clicks, 1);
}

// Two thumbs on two buttons: the pointer's press and another finger's tap, in one frame, click
// both; another finger's tap clicks only the button it went down and up on.
TEST_F(EventFixture, AnotherFingersTapClicksTheButtonItWentDownAndUpOn) {
  int otherClicks = 0;
  ButtonAt("Other", {100, 300}, {280, 120})->onClick.AddListener([&otherClicks] { ++otherClicks; });
  const Vector2 onButton = Pixel({500, 950});
  const Vector2 onOther = Pixel({200, 350});
  const Vector2 nowhere = Pixel({100, 1500});
  struct Case {
    const char* name;
    Vector2 press, release;
    int clicks, otherClicks;
  };
  const Case cases[] = {
      {"both buttons", onOther, onOther, 1, 1},
      {"moved off the other button", onOther, nowhere, 1, 0},
      {"slid from the other button onto the first", onOther, onButton, 1, 0},
      {"on no button", nowhere, nowhere, 1, 0},
  };
  for (const Case& c : cases) {
    // The world and both buttons carry over between cases, so the counters must start again from
    // zero.
    clicks = otherClicks = 0;
    InputRecorder recorder;
    recorder.PointerDown(onButton);
    // Recorded between the pointer's own down and up, so the two presses overlap within the frame.
    recorder.OtherFingerTap(c.press, c.release);
    recorder.PointerUp(onButton);
    world.SetInput(recorder.TakeFrame());
    world.Step(1.0f / 60);
    EXPECT_EQ(clicks, c.clicks) << c.name;
    EXPECT_EQ(otherClicks, c.otherClicks) << c.name;
  }
}

TEST_F(EventFixture, ATapOnACaptionReachesTheButtonBelowIt) {
  // A child of the button with the same size, so the tap at (500, 950) meets the caption first and
  // has to travel up to the parent.
  auto* caption = Panel("Caption", {0, 0}, {280, 120}, &button->gameObject())->AddComponent<Text>();
  caption->raycastTarget = true;  // even a label that catches the pointer passes the click up
  driver.TapAt(1, Pixel({500, 950}));
  driver.Run(2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventFixture, ButtonsThatCannotBeUsedDoNotClick) {
  struct Case {
    const char* name;
    // Receives the button itself; the group case reaches the surrounding panel through its parent,
    // so each case needs a panel of its own.
    void (*change)(Button&);
  };
  const Case cases[] = {
      {"not interactable", [](Button& b) { b.interactable = false; }},
      {"in a group that is not interactable",
       [](Button& b) { b.gameObject().parent()->AddComponent<CanvasGroup>()->interactable = false; }},
      {"component disabled", [](Button& b) { b.SetEnabled(false); }},
  };
  // Queued frames are absolute: the taps go in at frames 1, 3 and 5, and each run of two frames
  // plays one whole tap.
  int frame = 1;
  for (const Case& c : cases) {
    GameObject* group = Panel(c.name, {0, 0}, {1080, 1920});
    Button* b = ButtonAt("Button", {0, 0}, {100, 100}, group);
    int clicked = 0;
    b->onClick.AddListener([&clicked] { ++clicked; });
    c.change(*b);
    driver.TapAt(frame, Pixel({50, 50}));
    driver.Run(2);
    frame += 2;
    EXPECT_EQ(clicked, 0) << c.name;
    EXPECT_EQ(b->state(), Selectable::State::Disabled) << c.name;
    // Clears the panel and its button away, so that the next case's tap at the same place meets
    // its own button.
    world.Destroy(*group);
  }
}

// Advances one frame per check: pressed, slid off, back on, released. Leaving the button does not
// cancel the press, so returning shows it pressed again and the release still clicks.
TEST_F(EventFixture, TheButtonShowsPressedWhileHeldOverIt) {
  auto* image = button->GetComponent<Image>();
  driver.PressAt(1, Pixel({500, 950}))
      .MoveAt(2, Pixel({100, 100}))
      .MoveAt(3, Pixel({500, 950}))
      .ReleaseAt(4, Pixel({500, 950}));
  driver.Run(1);
  EXPECT_EQ(button->state(), Selectable::State::Pressed);
  // Compared exactly after a single frame, so a colour that faded in gradually would fail.
  EXPECT_EQ(image->tint, button->colors.pressedColor);
  driver.Run(1);
  EXPECT_EQ(button->state(), Selectable::State::Normal);  // slid off: releasing now would not click
  driver.Run(1);
  EXPECT_EQ(button->state(), Selectable::State::Pressed);
  driver.Run(1);
  EXPECT_EQ(button->state(), Selectable::State::Normal);
  EXPECT_EQ(image->tint, button->colors.normalColor);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventFixture, ADragGoesToTheDragHandlerAndIsNotAClick) {
  // A list area that drags, with a button row inside it.
  auto* log = ImageAt("List", {0, 0}, {1080, 1920})->gameObject().AddComponent<DragLog>();
  log->journal = &journal;
  // Makes the list an ancestor of the button: the press lands on the button, while the drag finds
  // its handler further up.
  button->gameObject().SetParent(&log->gameObject());
  driver.PressAt(1, Pixel({500, 950}))
      .MoveAt(2, Pixel({500, 960}))   // 10 units: below the threshold, still a press
      .MoveAt(3, Pixel({500, 1000}))  // past it: the drag begins
      .MoveAt(4, Pixel({500, 1010}))
      .ReleaseAt(5, Pixel({500, 1010}));  // still over the button
  driver.Run(5);
  EXPECT_EQ(clicks, 0);
  // Deltas are per frame, not from the press: 960 to 1000 gives 40 and 1000 to 1010 gives 10. The
  // first drag arrives in the same frame as its beginning. No "Down" or "Up" appears, since the
  // button took the press.
  EXPECT_THAT(journal, ElementsAre("BeginDrag", "Drag(0,40)", "Drag(0,10)", "EndDrag"));
  EXPECT_EQ(button->state(), Selectable::State::Normal);
}

TEST_F(EventFixture, ADragThatStartsOnTheSceneLeavesTheButtonsAlone) {
  driver.PressAt(1, Pixel({100, 100})).MoveAt(2, Pixel({500, 950})).ReleaseAt(3, Pixel({500, 950}));
  // Stops with the pointer still held over the button, before the release in frame 3.
  driver.Run(2);
  EXPECT_EQ(button->state(), Selectable::State::Normal);  // not highlighted on the way
  driver.Run(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(events->isDragging());
}

TEST_F(EventFixture, HandlersOnAnyRaycastTargetGetDownUpAndClick) {
  auto* log = ImageAt("Target", {0, 0}, {200, 200})->gameObject().AddComponent<PointerLog>();
  log->journal = &journal;
  driver.TapAt(1, Pixel({100, 100})).PressAt(3, Pixel({100, 100})).ReleaseAt(4, Pixel({900, 100}));
  driver.Run(4);
  // The up comes before the click. The second release, at x 900, is off the target, which still
  // gets its up but no click.
  EXPECT_THAT(journal, ElementsAre("Down", "Up", "Click", "Down", "Up"));
}

TEST_F(EventFixture, ATargetHiddenDuringThePressGetsNothingMore) {
  auto* log = ImageAt("Target", {0, 0}, {200, 200})->gameObject().AddComponent<PointerLog>();
  log->journal = &journal;
  driver.PressAt(1, Pixel({100, 100})).ReleaseAt(3, Pixel({100, 100}));
  // The press has to be delivered before the target is hidden; otherwise there would be no "Down"
  // to record.
  driver.Run(1);
  log->gameObject().SetActive(false);
  driver.Run(2);
  EXPECT_THAT(journal, ElementsAre("Down"));
}

}  // namespace
}  // namespace trilane
