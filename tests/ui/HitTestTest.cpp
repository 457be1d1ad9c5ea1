/*
 * Checks how a screen position becomes a hit on a UI element. The first tests cover the mapping
 * between screen pixels and the 1080 by 1920 canvas, including the bars left around it. The others
 * place overlapping, masked or hidden elements and ask which one takes the hit, or whether the
 * pointer is over any.
 */
#include <gtest/gtest.h>

#include "tests/ui/UIFixture.h"

namespace trilane {
namespace {

using testing::UIFixture;
using testing::UIScene;

TEST(CanvasViewport, FitsThePortraitCanvasAndCentresIt) {
  struct Case {
    Vector2 screen;
    float scale;
    Vector2 offset;  // screen pixel of the canvas's bottom-left corner
  };
  // The scale is the smaller of width / 1080 and height / 1920, and the space left is split
  // evenly. For 1920 by 1080 that is 0.5625, a canvas 607.5 pixels wide, and (1920 - 607.5) / 2 =
  // 656.25 on each side.
  for (const Case c : {Case{{1080, 1920}, 1, {0, 0}}, Case{{540, 960}, 0.5f, {0, 0}},
                       Case{{1920, 1080}, 0.5625f, {656.25f, 0}},  // landscape: bars left and right
                       Case{{1080, 2400}, 1, {0, 240}}}) {         // taller phone: bars top and bottom
    const CanvasViewport viewport(c.screen, {1080, 1920});
    EXPECT_FLOAT_EQ(viewport.scale(), c.scale);
    EXPECT_FLOAT_EQ(viewport.offset().x, c.offset.x);
    EXPECT_FLOAT_EQ(viewport.offset().y, c.offset.y);
    const Vector2 centre = viewport.ToCanvas(c.screen / 2);
    EXPECT_FLOAT_EQ(centre.x, 540);
    EXPECT_FLOAT_EQ(centre.y, 960);
    // The bars are equal on both sides, so the far corner is the screen size less the same offset.
    const Vector2 topRight = viewport.ToScreen({1080, 1920});
    EXPECT_FLOAT_EQ(topRight.x, c.screen.x - c.offset.x);
    EXPECT_FLOAT_EQ(topRight.y, c.screen.y - c.offset.y);
  }
}

TEST_F(UIFixture, TapsLandOnTheLetterboxedCanvas) {
  // The taps below are raw screen pixels, not converted with Pixel, because the conversion itself
  // is under test.
  world.screen().width = 1920;
  world.screen().height = 1080;
  int clicks = 0;
  ButtonAt("Corner", {0, 0}, {100, 100})->onClick.AddListener([&] { ++clicks; });
  driver
      .TapAt(1, {700, 20})   // canvas (77.8, 35.6): on the button
      .TapAt(3, {600, 20});  // in the left bar, outside the canvas
  driver.Run(4);
  EXPECT_EQ(clicks, 1);
}

// Three overlapping elements at the same place; each case changes one thing and names
// the element that should take the hit at the centre.
TEST(UIHitTest, TheTopmostRaycastTargetTakesTheHit) {
  struct Case {
    const char* name;
    void (*change)(UIScene&);
    const char* expected;
  };
  const Case cases[] = {
      {"later sibling on top", [](UIScene&) {}, "Front"},
      {"a child over its parent",
       [](UIScene& f) {
         // The position counts from the parent's corner, so the child covers all of "Front" and
         // the tested point.
         f.ImageAt("Child", {0, 0}, {200, 200}, f.world.Find("Front"));
       },
       "Child"},
      {"hidden object", [](UIScene& f) { f.world.Find("Front")->SetActive(false); }, "Middle"},
      {"disabled image", [](UIScene& f) { f.world.Find("Front")->GetComponent<Image>()->SetEnabled(false); }, "Middle"},
      {"not a raycast target", [](UIScene& f) { f.world.Find("Front")->GetComponent<Image>()->raycastTarget = false; },
       "Middle"},
      {"group that lets hits through",
       [](UIScene& f) { f.world.Find("Front")->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, "Middle"},
      {"transparent image still catches", [](UIScene& f) { f.world.Find("Front")->GetComponent<Image>()->SetAlpha(0); },
       "Front"},
      {"higher canvas wins though made first",
       [](UIScene& f) {
         // The low canvas is made later and its image fills the screen, so "Front" can win by
         // sorting order alone.
         f.canvas->sortingOrder = 5;
         GameObject* low = f.world.CreateObject("LowCanvas");
         low->AddComponent<Canvas>()->sortingOrder = 1;
         f.ImageAt("OnLowCanvas", {0, 0}, {1080, 1920}, low);
       },
       "Front"},
      {"nested canvas sorts its subtree",
       [](UIScene& f) { f.world.Find("Back")->AddComponent<Canvas>()->sortingOrder = 3; }, "Back"},
      {"disabled root canvas", [](UIScene& f) { f.canvas->SetEnabled(false); }, "(none)"},
  };
  for (const Case& c : cases) {
    // A new scene for each case, so that one change does not carry over into the next.
    UIScene f;
    f.ImageAt("Back", {400, 800}, {300, 300});
    f.ImageAt("Middle", {400, 800}, {300, 300});
    f.ImageAt("Front", {450, 850}, {200, 200});
    c.change(f);
    // (550, 950) is the centre of all three: "Back" and "Middle" span 400 to 700 by 800 to 1100,
    // "Front" 450 to 650 by 850 to 1050.
    EXPECT_EQ(f.HitAt({550, 950}), c.expected) << c.name;
  }
}

TEST_F(UIFixture, AMaskClipsHitsToItsRectangle) {
  GameObject* viewport = Panel("Viewport", {0, 0}, {500, 500});
  viewport->AddComponent<RectMask>();
  ImageAt("Row", {0, 400}, {500, 300}, viewport);  // sticks out above the viewport
  EXPECT_EQ(HitAt({250, 450}), "Row");
  // The row reaches up to y 700, so without the mask, which ends at 500, this point would hit it.
  EXPECT_EQ(HitAt({250, 600}), "(none)");
}

TEST_F(UIFixture, PointerOverUIFollowsThePointer) {
  ImageAt("Bar", {0, 1720}, {1080, 200});
  driver.MoveAt(1, Pixel({540, 1800})).MoveAt(2, Pixel({540, 900}));
  // One frame per check: the pointer is on the bar, which starts at y 1720, in the first and below
  // it in the second.
  driver.Run(1);
  EXPECT_TRUE(events->IsPointerOverUI());
  driver.Run(1);
  EXPECT_FALSE(events->IsPointerOverUI());
}

}  // namespace
}  // namespace trilane
