/*
 * Checks how SDL events, steering keys and the clock become the game's frames. Pushed events go
 * through a pump into a recorder, whose TakeFrame gives one frame's snapshot; steering keys write
 * an imitated pointer drag into the same recorder, so the game sees one kind of input. The tests
 * therefore work in turns: queue or press, pump or feed, then take the frame. Frame pacing is
 * tested apart from this, with times passed in as plain numbers instead of a clock.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "app/FramePacer.h"
#include "backends/sdl/SdlEventPump.h"
#include "backends/sdl/SteeringKeys.h"

namespace trilane {
namespace {

TEST(FramePacer, KeepsASteadyBeatAndDropsTimeWhenFarBehind) {
  FramePacer pacer(60);
  const double period = 1.0 / 60;
  double frameStart = pacer.WaitAfterFrame(0);  // the first frame sets the beat
  double now = 0;
  // Frames that take uneven time still start one period apart.
  const double work[] = {0.004, 0.012, 0.001, 0.015};
  for (double w : work) {
    // WaitAfterFrame returns the seconds left until the next beat: after 4 ms of work that is
    // about 12.67 ms, which makes up the period of 16.67 ms.
    now = frameStart + w;
    now += pacer.WaitAfterFrame(now);
    EXPECT_NEAR(now - frameStart, period, 1e-9);
    frameStart = now;
  }
  // A frame that overruns a little is not waited for; the next one catches up.
  EXPECT_EQ(pacer.WaitAfterFrame(frameStart + 1.5 * period), 0.0);
  // One that is far behind starts a new beat instead of rushing.
  now = frameStart + 10 * period;
  // No wait is due, and this moment becomes the new beat. The next line measures from it: 2 ms
  // later, about 14.67 ms remain.
  EXPECT_EQ(pacer.WaitAfterFrame(now), 0.0);
  EXPECT_NEAR(pacer.WaitAfterFrame(now + 0.002), period - 0.002, 1e-9);
}

struct Gesture {
  InputRecorder recorder;
  SteeringKeys keys;
  Screen screen{.width = 1000, .height = 2000, .safeArea = {}};
  // The keys write into the recorder first and TakeFrame then hands the result over; the other way
  // round, the drag would show a frame late.
  InputSnapshot Frame(bool pointerBusy = false) {
    keys.Feed(recorder, screen, pointerBusy);
    return recorder.TakeFrame();
  }
};

TEST(SteeringKeys, APressDragsOneLaneAndHoldsUntilTheRunnerGetsThere) {
  Gesture g;
  g.keys.Press(1);
  // The release comes before any frame was fed, yet the press must still be played as a full drag.
  g.keys.Release(1);  // a quick tap
  InputSnapshot f = g.Frame();
  EXPECT_TRUE(f.pointerPressed);
  const float startX = f.pointerPosition.x;
  f = g.Frame();
  EXPECT_NEAR(f.pointerPosition.x - startX, 100, 1e-3);  // a tenth of the width
  int heldFrames = 1;
  while (!(f = g.Frame()).pointerReleased) {
    ASSERT_TRUE(f.pointerHeld);
    ++heldFrames;
    ASSERT_LT(heldFrames, 100);
  }
  EXPECT_GE(heldFrames, SteeringKeys::kMinimumFrames);
  EXPECT_FALSE(g.keys.active());
}

// The runner's steering measures a drag against the UI's column, not the whole screen.
TEST(SteeringKeys, ALaneIsATenthOfTheColumnOnEveryScreen) {
  struct Case {
    Screen screen;
    float lane;
  };
  // The column is 9/16 of the usable height but no wider than the screen. A height of 2000 would
  // give 1125, so the first case is held to 1000 and a lane is 100; in the last, 960 gives 540 and
  // a lane of 54.
  const Case cases[] = {
      {{.width = 1000, .height = 2000, .safeArea = {}}, 100},
      {{.width = 1920, .height = 1080, .safeArea = {}}, 60.75f},  // landscape: the column is 1080 * 1080 / 1920 wide
      {{.width = 1536, .height = 2048, .safeArea = {}}, 115.2f},  // a tablet's column is as tall as the screen
      {{.width = 1080, .height = 1200, .safeArea = {240, 0, 0, 0}}, 54},  // the inset leaves 960 of height
  };
  for (const Case& c : cases) {
    Gesture g;
    g.screen = c.screen;
    g.keys.Press(1);
    const float startX = g.Frame().pointerPosition.x;
    EXPECT_NEAR(startX, static_cast<float>(c.screen.width) / 2, 1e-3) << c.screen.width << "x" << c.screen.height;
    EXPECT_NEAR(g.Frame().pointerPosition.x - startX, c.lane, 1e-3) << c.screen.width << "x" << c.screen.height;
  }
}

TEST(SteeringKeys, MorePressesAddLanesAndATurnStartsAFreshDrag) {
  Gesture g;
  g.keys.Press(-1);
  const float startX = g.Frame().pointerPosition.x;
  g.Frame();
  g.keys.Press(-1);
  EXPECT_NEAR(g.Frame().pointerPosition.x - startX, -200, 1e-3);
  g.keys.Release(-1);

  // A press the other way does not shift the running drag back. One frame lifts it, the next
  // presses again at the start position, and the third moves 100 to the right.
  g.keys.Press(1);
  EXPECT_TRUE(g.Frame().pointerReleased);  // the left drag ends first
  InputSnapshot f = g.Frame();
  EXPECT_TRUE(f.pointerPressed);
  EXPECT_NEAR(f.pointerPosition.x, startX, 1e-3);
  EXPECT_NEAR(g.Frame().pointerPosition.x - startX, 100, 1e-3);
}

TEST(SteeringKeys, WaitWhileARealPointerIsDown) {
  Gesture g;
  g.keys.Press(1);
  // The real pointer comes first, but the key press is kept and starts its drag on the next frame
  // without one.
  EXPECT_FALSE(g.Frame(true).pointerPressed);
  EXPECT_TRUE(g.Frame(false).pointerPressed);
}

// What the window does while the level does not take the keys' drag.
TEST(SteeringKeys, AStopLiftsTheDragWhereItStandsAndForgetsThePressesNotPlayed) {
  Gesture g;
  g.keys.Press(1);
  const float startX = g.Frame().pointerPosition.x;
  g.Frame();
  g.keys.Press(1);  // held, and a second lane asked for
  // Stop writes the release into the recorder itself, so the frame is taken directly, without
  // another Feed.
  g.keys.Stop(g.recorder);
  InputSnapshot f = g.recorder.TakeFrame();
  EXPECT_TRUE(f.pointerReleased);
  EXPECT_NEAR(f.pointerPosition.x - startX, 100, 1e-3) << "lifted where it stood";
  EXPECT_FALSE(g.keys.active());
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(g.Frame().pointerPressed) << "nothing played later";
}

class SdlEventPumpTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion = {type, 0, 0, which, 0, x, y, 0, 0};
    } else {
      e.button.type = type;
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }
  // SDL gives finger positions as fractions of the window, measured from the top left, not in
  // pixels.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.keysym.sym = key;
    return e;
  }

  InputRecorder recorder;
  SdlEventPump pump;
};

TEST_F(SdlEventPumpTest, MouseIsThePointerWithTheOriginAtTheBottomLeft) {
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
  pump.Pump(recorder, Screen{.width = 540, .height = 960, .safeArea = {}}, nullptr);
  InputSnapshot f = recorder.TakeFrame();
  EXPECT_TRUE(f.pointerPressed);
  // SDL counts y downwards from the top and the game upwards from the bottom: 960 - 50 is 910.
  EXPECT_EQ(f.pointerPosition, Vector2(100, 910));
  Push(Mouse(SDL_MOUSEMOTION, 120, 60));
  Push(Mouse(SDL_MOUSEBUTTONUP, 120, 60));
  pump.Pump(recorder, Screen{.width = 540, .height = 960, .safeArea = {}}, nullptr);
  f = recorder.TakeFrame();
  EXPECT_TRUE(f.pointerReleased);
  EXPECT_FALSE(pump.pointerDown());
}

TEST_F(SdlEventPumpTest, TheFirstFingerIsThePointerOthersTapAndTouchMouseCopiesAreIgnored) {
  Push(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  // SDL can make mouse events out of touches and marks them with this id. Accepting them would
  // count one touch twice and pull the pointer to the corner.
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID));
  Push(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
  pump.Pump(recorder, Screen{.width = 1000, .height = 2000, .safeArea = {}}, nullptr);
  InputSnapshot f = recorder.TakeFrame();
  EXPECT_EQ(f.pointerPosition, Vector2(500, 1500));
  EXPECT_TRUE(f.otherFingerTaps.empty()) << "a finger still down is no tap yet";
  Push(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.9f));
  Push(Finger(SDL_FINGERUP, 8, 0.8f, 0.9f));  // the second finger's lift is a tap of its own
  Push(Mouse(SDL_MOUSEBUTTONUP, 1, 1, SDL_TOUCH_MOUSEID));
  pump.Pump(recorder, Screen{.width = 1000, .height = 2000, .safeArea = {}}, nullptr);
  f = recorder.TakeFrame();
  EXPECT_TRUE(f.pointerHeld);
  EXPECT_EQ(f.pointerPosition, Vector2(500, 1500)) << "the pointer stays with the first finger";
  ASSERT_EQ(f.otherFingerTaps.size(), 1u);
  EXPECT_LT(Vector2::Distance(f.otherFingerTaps[0].pressPosition, Vector2(900, 200)), 0.01f);
  EXPECT_LT(Vector2::Distance(f.otherFingerTaps[0].releasePosition, Vector2(800, 200)), 0.01f);
  Push(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
  pump.Pump(recorder, Screen{.width = 1000, .height = 2000, .safeArea = {}}, nullptr);
  f = recorder.TakeFrame();
  EXPECT_TRUE(f.pointerReleased);
  EXPECT_TRUE(f.otherFingerTaps.empty()) << "each tap comes once";
}

TEST_F(SdlEventPumpTest, KeysByNameAndSideKeysSteer) {
  SteeringKeys steering;
  Push(Key(SDL_KEYDOWN, SDLK_SPACE));
  Push(Key(SDL_KEYDOWN, SDLK_KP_ENTER));
  Push(Key(SDL_KEYDOWN, SDLK_a));
  Push(Key(SDL_KEYDOWN, SDLK_AC_BACK));  // a phone's back button
  // With steering given, Pump also feeds the keys' drag into the recorder, so the frame can be
  // taken without a separate Feed.
  pump.Pump(recorder, Screen{.width = 1000, .height = 2000, .safeArea = {}}, &steering);
  const InputSnapshot f = recorder.TakeFrame();
  EXPECT_TRUE(f.GetKeyDown("space"));
  EXPECT_TRUE(f.GetKeyDown("return"));
  EXPECT_TRUE(f.GetKeyDown("escape"));
  EXPECT_TRUE(f.GetKeyDown("a"));
  EXPECT_TRUE(f.pointerPressed);  // "a" began a drag to the left
  EXPECT_TRUE(steering.active());
}

}  // namespace
}  // namespace trilane
