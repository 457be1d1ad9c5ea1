/*
 * Checks how the device settings follow from the display's refresh rate, and when a key press
 * counts as a click on a button. The key test scripts presses by frame number and lets the
 * headless driver run the world past them.
 */
#include <gtest/gtest.h>

#include "content/GlobalData.h"
#include "engine/HeadlessDriver.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"

namespace trilane {
namespace {

TEST(DeviceSettings, FrameRateFollowsFastDisplaysOnlyAndTheScreenStaysAwake) {
  const struct {
    int refresh;
    // A display slower than 60 Hz still gets a target of 60: 50 becomes 60, while 90 stays 90.
    int target;
  } cases[] = {{90, 90}, {120, 120}, {60, 60}, {50, 60}};
  for (const auto& c : cases) {
    Screen screen;
    screen.refreshRate = c.refresh;
    GlobalData::ApplyDeviceSettings(screen);
    EXPECT_EQ(screen.targetFrameRate, c.target) << c.refresh;
    EXPECT_TRUE(screen.neverSleep);
    EXPECT_EQ(screen.vSyncCount, 0);
  }
}

TEST(KeyShortcut, AKeyClicksItsButtonOnlyWhileTheButtonCanBePressed) {
  World world;
  GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* pause = world.CreateObject("Pause", canvas);
  pause->AddComponent<RectTransform>();
  pause->AddComponent<Image>();
  auto* button = pause->AddComponent<Button>();
  pause->AddComponent<KeyShortcut>(std::vector<std::string>{"escape", "p"});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  HeadlessDriver driver(world);
  driver.KeyPressAt(2, "escape").KeyPressAt(4, "p").KeyPressAt(6, "space");
  driver.Run(7);
  // The two bound keys click once each; "space" is bound to nothing.
  EXPECT_EQ(clicks, 2);

  // The two obstacles are tried apart: first a disabled button, then an enabled one on an inactive
  // object. The runs end after 10 and 13 frames, so they include the presses at 9 and 12.
  button->interactable = false;
  driver.KeyPressAt(9, "escape");
  driver.Run(3);
  pause->SetActive(false);
  button->interactable = true;
  driver.KeyPressAt(12, "escape");
  driver.Run(3);
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace trilane
