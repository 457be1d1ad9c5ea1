/*
 * Drives the confirm, notify and overlay dialogs in a running world, partly by calling their
 * methods and partly by simulated taps and key presses. The fixture lays them over a full-screen
 * button that counts what reaches it, so a test can tell when a panel let input through. Tests
 * that use input open a panel, schedule the input, step frames and then look at visibility,
 * answers and two counts: activations of the button below, and click sounds requested from the
 * loader.
 */
#include "scenes/DialogPanels.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Text.h"
#include "menus/CofirmPanel.h"
#include "menus/NotifyPanel.h"
#include "menus/OverlayPanel.h"
#include "scenes/ServiceObjects.h"
#include "services/SoundController.h"
#include "tests/services/ServicesFixture.h"

namespace trilane {
namespace {

// A scene with the three dialogs over a full-screen button that counts its taps.
class Dialogs : public ServicesFixture {
 protected:
  DialogPanels panels;
  int screenTaps = 0;

  void SetUp() override {
    PackageAllSounds(0.1f);
    world.Build([this] {
      world.CreateObject("EventSystem")->AddComponent<EventSystem>();
      BuildSoundController(world);
      GameObject* screen = world.CreateObject("Screen");
      screen->AddComponent<Canvas>();
      GameObject* below = world.CreateObject("Below", screen);
      auto* belowRect = below->AddComponent<RectTransform>();
      belowRect->SetAnchors({0, 0}, {1, 1});
      belowRect->SetSizeDelta({0, 0});
      below->AddComponent<Image>();
      below->AddComponent<Button>()->onClick.AddListener([this] { ++screenTaps; });
      // The shortcut makes escape and return press the same button, so `screenTaps` counts keys as
      // well as taps.
      below->AddComponent<KeyShortcut>(std::vector<std::string>{"escape", "return"});
      panels = BuildDialogPanels(world);
    });
    Frames(1);
  }

  [[nodiscard]] bool Shown(const Component* panel) const { return panel->gameObject().activeInHierarchy(); }
  // Counts the loader's requests for the click sound, so a click is noticed without listening to
  // any audio. Each comparison adds 0 or 1.
  [[nodiscard]] int Clicks() const {
    int clicks = 0;
    for (const std::string& url : loader.requestedUrls()) clicks += url.find("btnclick") != std::string::npos;
    return clicks;
  }
};

TEST_F(Dialogs, EachRegistersItselfHiddenBeforeItIsShown) {
  EXPECT_EQ(CofirmPanel::instance(), panels.confirm);
  EXPECT_EQ(NotifyPanel::instance, panels.notify);
  EXPECT_EQ(OverlayPanel::instance, panels.overlay);
  for (const Component* panel : std::vector<const Component*>{panels.confirm, panels.notify, panels.overlay})
    EXPECT_FALSE(Shown(panel));
}

// OK answers true, Cancel false, each in the frame of its tap, after the box has gone.
TEST_F(Dialogs, TheAnswerComesInTheTapsFrameWithTheBoxAlreadyHidden) {
  struct Case {
    const char* button;
    bool answer;
  };
  for (const Case c : {Case{"OnButtonOkClick", true}, Case{"OnButtonCancelClick", false}}) {
    // A list, not a single bool, so that a callback run twice fails the comparison. The two values
    // below start out wrong on purpose: a callback that never ran leaves -1 and true, and both
    // checks fail.
    std::vector<bool> answers;
    int64_t answeredIn = -1;
    bool shownWhenAnswered = true;
    panels.confirm->Show("Do you want delete?\nSong", [&](bool ok) {
      answers.push_back(ok);
      answeredIn = world.time().frameCount;
      shownWhenAnswered = Shown(panels.confirm);
    });
    WaitForOpening();
    // Must be read before any frame is stepped. If the count is 40 here, the answer is expected in
    // frame 42, within the three frames stepped below.
    const int64_t releaseFrame = world.time().frameCount + 2;  // a tap presses, then releases
    Tap(c.button);
    Frames(3);
    EXPECT_EQ(answers, std::vector<bool>{c.answer}) << c.button;
    EXPECT_EQ(answeredIn, releaseFrame) << c.button;
    EXPECT_FALSE(shownWhenAnswered) << c.button;
    EXPECT_FALSE(Shown(panels.confirm)) << c.button;
  }
  // One click sound for each of the two answers, and neither tap fell through to the screen.
  EXPECT_EQ(Clicks(), 2);
  EXPECT_EQ(screenTaps, 0);
}

TEST_F(Dialogs, ASecondQuestionReplacesTheFirstAndOnlyItsCallbackRunsOnce) {
  int first = 0, second = 0;
  panels.confirm->Show("first", [&](bool) { ++first; });
  // Replacing the question drops the first callback without an answer; it is not told false.
  panels.confirm->Show("second", [&](bool) { ++second; });
  EXPECT_EQ(panels.confirm->textContent->text, "second");
  panels.confirm->OnButtonOkClick();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(Shown(panels.confirm));
}

TEST_F(Dialogs, AnAnswerThatAsksAgainLeavesTheNewQuestionOnScreen) {
  std::vector<bool> answers;
  // Captured by reference so that it can pass itself on. The size check makes it ask again after
  // the first answer and stop after the second. The panel has to hide before it calls back: hiding
  // afterwards would close the question just opened.
  std::function<void(bool)> ask = [&](bool ok) {
    answers.push_back(ok);
    if (answers.size() == 1) panels.confirm->Show("Sure?", ask);
  };
  panels.confirm->Show("Do you want delete?", ask);
  panels.confirm->OnButtonOkClick();
  EXPECT_TRUE(Shown(panels.confirm));
  EXPECT_EQ(panels.confirm->textContent->text, "Sure?");
  panels.confirm->OnButtonCancelClick();
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_FALSE(Shown(panels.confirm));
}

TEST_F(Dialogs, ASecondNoticeReplacesTheTextAndOneCloseHidesIt) {
  panels.notify->ShowNotify("ERROR DOWNLOAD SONG");
  panels.notify->ShowNotify("Enough currency!");
  EXPECT_EQ(panels.notify->textContent->text, "Enough currency!");
  WaitForOpening();
  Tap("Close");
  Frames(3);
  EXPECT_FALSE(Shown(panels.notify));
  EXPECT_EQ(Clicks(), 1);
}

// Whatever is shown takes the taps and the keys meant for the screen below; the notice
// sits above the cover and the question box.
TEST_F(Dialogs, EachShownPanelTakesTheTapsAndKeysBelowIt) {
  auto tapScreen = [&] {
    driver.TapAt(world.time().frameCount + 1, {100, 1800});
    Frames(3);
  };
  auto pressEscape = [&] {
    driver.KeyPressAt(world.time().frameCount + 1, "escape");
    Frames(3);
  };
  // Proves that both the tap and the key reach the button when nothing is shown. Without this, a
  // count that stays at 2 below would mean nothing.
  tapScreen();
  pressEscape();
  EXPECT_EQ(screenTaps, 2);
  for (Component* panel : std::vector<Component*>{panels.confirm, panels.notify, panels.overlay}) {
    // Activated directly, so that the three panel types can share one loop, and switched off again
    // so that each is tried alone.
    panel->gameObject().SetActive(true);
    tapScreen();
    pressEscape();
    EXPECT_EQ(screenTaps, 2) << panel->gameObject().name;
    panel->gameObject().SetActive(false);
  }
  // With the cover also active, the tap on Close can land only if the notice is above it.
  panels.overlay->gameObject().SetActive(true);
  panels.notify->ShowNotify("Video close to early or error!");
  WaitForOpening();
  Tap("Close");
  Frames(3);
  EXPECT_FALSE(Shown(panels.notify));
  EXPECT_TRUE(Shown(panels.overlay));
}

}  // namespace
}  // namespace trilane
