#include "backends/sdl/SdlHaptics.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/Log.h"

namespace trilane {
namespace {

// Without a game controller (as on the test machine) the tick does nothing, and the log
// says why once, not at every lane change.
TEST(SdlHaptics, WithoutAControllerTheTickIsANoOpThatSaysSoOnce) {
  ScopedLogCapture log;
  SdlHaptics haptics;
  if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a joystick is connected to this machine";
  haptics.SelectionLight();
  haptics.SelectionLight();
  ASSERT_EQ(log->Lines().size(), 1u);
  EXPECT_EQ(log->Lines()[0].text, "Haptics: no game controller is connected; the selection tick is off");
  EXPECT_EQ(log->Lines()[0].level, LogLevel::Info);
}

}  // namespace
}  // namespace trilane
