#include <gtest/gtest.h>

#include "engine/ui/InputGuard.h"
#include "engine/ui/KeyShortcut.h"
#include "tests/ui/UIFixture.h"

namespace trilane {
namespace {

// A panel over a button of the screen below, opened by a tap, with a button of its own
// where the finger that opened it was.
class InputGuardTest : public testing::UIFixture {
 protected:
  InputGuardTest() {
    world.screen().width = 1080;
    world.screen().height = 1920;
    ButtonAt("Below", {0, 0}, {1080, 1920})->onClick.AddListener([this] { ++belowClicks; });
    panel = world.CreateObject("Panel", canvasObject);
    panel->AddComponent<Canvas>()->sortingOrder = 5;
    Place(panel, {0, 0}, {1080, 1920});
    panel->AddComponent<Image>();  // the veil takes every tap
    panel->AddComponent<InputGuard>();
    Button* pick = ButtonAt("Pick", {400, 800}, {300, 200}, panel);
    pick->gameObject().AddComponent<KeyShortcut>(std::vector<std::string>{"return"});
    pick->onClick.AddListener([this] { ++picks; });
    panel->SetActive(false);
    driver.Run(1);
  }
  void Open() {
    panel->SetActive(true);
    opened = world.time().frameCount;
  }
  void TapPickAt(int64_t frame) { driver.TapAt(frame, Pixel(kPick)); }

  static constexpr Vector2 kPick{550, 900};
  static constexpr int kGuardFrames = 15;  // 0.25 s at 60 frames a second
  GameObject* panel = nullptr;
  int64_t opened = 0;
  int picks = 0;
  int belowClicks = 0;
};

TEST_F(InputGuardTest, APressWhileThePanelOpensReachesNothingAndOneAfterItPicks) {
  Open();
  TapPickAt(opened + 1);  // the second tap of a double tap
  TapPickAt(opened + kGuardFrames - 2);
  driver.Run(kGuardFrames);
  EXPECT_EQ(picks, 0);
  EXPECT_EQ(belowClicks, 0) << "the panel still takes the press";
  TapPickAt(world.time().frameCount + 1);
  driver.Run(3);
  EXPECT_EQ(picks, 1);
}

TEST_F(InputGuardTest, AFingerThatLandedDuringTheGuardStaysDeadWhenItLiftsAfterIt) {
  Open();
  driver.PressAt(opened + 2, Pixel(kPick)).ReleaseAt(opened + kGuardFrames + 5, Pixel(kPick));
  driver.Run(kGuardFrames + 8);
  EXPECT_EQ(picks, 0);
}

TEST_F(InputGuardTest, EachOpeningGuardsAgainAndKeysAreNotGuarded) {
  Open();
  driver.Run(kGuardFrames + 1);
  panel->SetActive(false);
  Open();
  TapPickAt(opened + 1);
  driver.Run(3);
  EXPECT_EQ(picks, 0) << "opened again";
  driver.KeyPressAt(world.time().frameCount + 1, "return");
  driver.Run(2);
  EXPECT_EQ(picks, 1) << "a key does not land by accident where a finger was";
}

}  // namespace
}  // namespace trilane
