#include <gtest/gtest.h>

#include "engine/ui/KeyShortcut.h"
#include "tests/ui/UIFixture.h"

namespace trilane {
namespace {

// A key acts as a tap on its button: it cannot reach a button that something else is
// drawn over, nor one that appeared in the frame the key went down.
class KeyShortcutCover : public testing::UIFixture {
 protected:
  KeyShortcutCover() {
    world.screen().width = 540;
    world.screen().height = 960;
    Button* button = ButtonAt("Replay", {100, 100}, {200, 200});
    button->gameObject().AddComponent<KeyShortcut>(std::vector<std::string>{"r"});
    button->onClick.AddListener([this] { ++clicks; });
    replay = &button->gameObject();
  }
  void PressR() {
    driver.KeyPressAt(world.time().frameCount + 1, "r");
    driver.Run(2);
  }

  GameObject* replay = nullptr;
  int clicks = 0;
};

TEST_F(KeyShortcutCover, APanelDrawnOverTheButtonTakesTheKeyAsItWouldTakeATap) {
  PressR();
  EXPECT_EQ(clicks, 1);
  GameObject* cover = world.CreateObject("Cover");
  cover->AddComponent<Canvas>()->sortingOrder = 5;
  ImageAt("Veil", {0, 0}, {1080, 1920}, cover);
  PressR();
  EXPECT_EQ(clicks, 1) << "covered";
  cover->SetActive(false);
  PressR();
  EXPECT_EQ(clicks, 2);
  ImageAt("Badge", {50, 50}, {100, 100}, replay);  // its own picture over it still counts as the button
  PressR();
  EXPECT_EQ(clicks, 3);
}

TEST_F(KeyShortcutCover, AButtonShownByTheKeysOwnPressDoesNotTakeItToo) {
  // Escape pauses, and the pause panel it shows resumes with Escape: one press must not do both.
  Button* pause = ButtonAt("Pause", {700, 1700}, {100, 100});
  pause->gameObject().AddComponent<KeyShortcut>(std::vector<std::string>{"escape"});
  Button* resume = ButtonAt("Resume", {400, 900}, {300, 150});
  resume->gameObject().AddComponent<KeyShortcut>(std::vector<std::string>{"escape"});
  resume->gameObject().SetActive(false);
  int resumes = 0;
  pause->onClick.AddListener([&] { resume->gameObject().SetActive(true); });
  resume->onClick.AddListener([&] { ++resumes; });
  driver.KeyPressAt(world.time().frameCount + 1, "escape");
  driver.Run(2);
  EXPECT_TRUE(resume->gameObject().activeSelf());
  EXPECT_EQ(resumes, 0);
  driver.KeyPressAt(world.time().frameCount + 1, "escape");
  driver.Run(2);
  EXPECT_EQ(resumes, 1) << "the next press resumes";
}

}  // namespace
}  // namespace trilane
