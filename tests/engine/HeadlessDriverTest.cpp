/*
 * Checks that scripted taps, drags, keys and text reach components on the exact frames asked for,
 * and that the driver's run calls stop on the right frame. A logging component writes one line per
 * Update and the test compares the whole log, so an event that is early, late or missing changes
 * it.
 */
#include "engine/HeadlessDriver.h"

#include <gtest/gtest.h>

#include "engine/World.h"

namespace trilane {
namespace {

// Writes down the pointer and keys as Update sees them, one line per frame.
struct InputLog : Component {
  std::vector<std::string> frames;
  void Update() override {
    const InputSnapshot& in = world().input();
    std::string line = std::to_string(world().time().frameCount) + ":";
    if (in.pointerPressed) line += " pressed";
    if (in.pointerHeld) line += " held";
    if (in.pointerReleased) line += " released";
    // On the release frame held is already false, so released is tested too and the point of
    // release gets logged.
    if (in.pointerHeld || in.pointerReleased)
      line += " @" + std::to_string(static_cast<int>(in.pointerPosition.x)) + "," +
              std::to_string(static_cast<int>(in.pointerPosition.y));
    if (in.GetKeyDown("space")) line += " space-down";
    if (in.GetKey("space")) line += " space";
    if (in.GetKeyUp("space")) line += " space-up";
    if (!in.textTyped.empty()) line += " text=" + in.textTyped;
    frames.push_back(line);
  }
};

TEST(HeadlessDriver, PlaysAScriptOfPointerAndKeyEvents) {
  World world;
  auto* log = world.CreateObject("log")->AddComponent<InputLog>();
  HeadlessDriver driver(world, 0.02f);
  // A tap takes two frames, press on 2 and release on 3. The drag presses on 4, covers its path in
  // two equal steps on 5 and 6, and releases on 7 without moving further.
  driver.TapAt(2, {10, 20}).DragAt(4, {0, 0}, {30, 60}, 2).KeyPressAt(8, "space").TextAt(9, "ab");
  driver.Run(9);
  const std::vector<std::string> expected = {
      "1:",
      "2: pressed held @10,20",
      "3: released @10,20",
      "4: pressed held @0,0",
      "5: held @15,30",
      "6: held @30,60",
      "7: released @30,60",
      "8: space-down space",
      "9: space-up text=ab",
  };
  EXPECT_EQ(log->frames, expected);
  EXPECT_NEAR(world.time().time, 0.18, 1e-6);
}

TEST(HeadlessDriver, RunUntilStopsWhenTheConditionHolds) {
  World world;
  HeadlessDriver driver(world);
  EXPECT_TRUE(driver.RunUntil([&] { return world.time().frameCount == 5; }, 100));
  EXPECT_EQ(world.time().frameCount, 5);
  // The condition never holds, so the limit of 3 frames ends the run, at frame 5 + 3 = 8.
  EXPECT_FALSE(driver.RunUntil([] { return false; }, 3));
  EXPECT_EQ(world.time().frameCount, 8);
  // Half a second adds 30 frames, 8 to 38, so the default frame lasts a sixtieth of a second.
  driver.RunSeconds(0.5f);
  EXPECT_EQ(world.time().frameCount, 38);
}

}  // namespace
}  // namespace trilane
