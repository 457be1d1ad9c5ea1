#include <gtest/gtest.h>

#include "tests/ui/UIFixture.h"

namespace trilane {
namespace {

using testing::UIFixture;
using testing::UIScene;

TEST(CanvasViewport, TheColumnFitsTheSafeAreaByItsShorterSideAndGrowsWithATallerOne) {
  struct Case {
    const char* name;
    Vector2 screen;
    SafeAreaInsets safeArea;
    float scale;
    Vector2 offset;  // screen pixel of the column's bottom-left corner
    float height;    // of the column, in canvas units
  };
  const Case cases[] = {
      {"the reference phone", {1080, 1920}, {}, 1, {0, 0}, 1920},
      {"the same shape, smaller", {540, 960}, {}, 0.5f, {0, 0}, 1920},
      {"a landscape window: the world beside it", {1920, 1080}, {}, 0.5625f, {656.25f, 0}, 1920},
      {"a 4:3 tablet", {1536, 2048}, {}, 2048.0f / 1920, {192, 0}, 1920},
      {"a taller phone: a taller column", {1080, 2400}, {}, 1, {0, 0}, 2400},
      {"a notch and a home indicator", {1080, 2520}, {120, 0, 60, 0}, 1, {0, 60}, 2340},
      {"rounded corners at the sides", {1200, 2400}, {0, 60, 0, 60}, 1, {60, 0}, 2400},
  };
  for (const Case& c : cases) {
    const CanvasViewport viewport(c.screen, {1080, 1920}, c.safeArea);
    EXPECT_FLOAT_EQ(viewport.scale(), c.scale) << c.name;
    EXPECT_FLOAT_EQ(viewport.offset().x, c.offset.x) << c.name;
    EXPECT_FLOAT_EQ(viewport.offset().y, c.offset.y) << c.name;
    EXPECT_FLOAT_EQ(viewport.size().x, 1080) << c.name;
    EXPECT_FLOAT_EQ(viewport.size().y, c.height) << c.name;
    const Rect column = viewport.screenRect();
    EXPECT_FLOAT_EQ(column.x + column.width / 2, c.screen.x / 2) << c.name << ": the column stands in the middle";
    EXPECT_LE(column.max().y, c.screen.y - static_cast<float>(c.safeArea.top) + 0.01f) << c.name;
    const Rect world = viewport.referenceRect();
    EXPECT_FLOAT_EQ(world.y, c.offset.y) << c.name << ": the world's frame stands at the column's foot";
    EXPECT_FLOAT_EQ(world.height, 1920 * c.scale) << c.name;
    const Rect whole = viewport.screenInCanvas();
    EXPECT_FLOAT_EQ(whole.width * c.scale, c.screen.x) << c.name;
    EXPECT_FLOAT_EQ(whole.height * c.scale, c.screen.y) << c.name;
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

// A window made taller, or given a notch, lays the canvas out again at the next frame:
// what is tied to the top follows the top edge, what stands on the bottom stays, and taps
// find both where they are now drawn; a veil takes taps on the whole screen.
TEST_F(UIFixture, TheCanvasFollowsTheScreenItIsShownOn) {
  int topTaps = 0, bottomTaps = 0, veilTaps = 0;
  ButtonAt("Bottom", {0, 0}, {100, 100})->onClick.AddListener([&] { ++bottomTaps; });
  Button* top = ButtonAt("Top", {0, 0}, {100, 100});
  auto* rt = top->GetComponent<RectTransform>();
  rt->SetAnchors({0, 1}, {0, 1});
  rt->SetPivot({0, 1});
  rt->SetAnchoredPosition({0, 0});
  top->onClick.AddListener([&] { ++topTaps; });
  driver.Run(1);
  world.screen().height = 2520;
  world.screen().safeArea = {120, 0, 0, 0};
  driver.Run(1);
  EXPECT_EQ(rt->worldRect(), Rect(0, 2300, 100, 100)) << "under the notch's edge";
  EXPECT_EQ(world.Find("Bottom")->GetComponent<RectTransform>()->worldRect(), Rect(0, 0, 100, 100));
  driver.TapAt(3, {50, 2520 - 170}).TapAt(5, {50, 2470});  // the top button, then under the notch
  driver.Run(6);
  EXPECT_EQ(topTaps, 1);
  Image* veil = ImageAt("Veil", {0, 0}, {10, 10});
  veil->coversScreen = true;
  veil->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++veilTaps; });
  driver.TapAt(10, {1000, 2500}).TapAt(12, {50, 30});  // in the notch, and over the bottom button
  driver.Run(5);
  EXPECT_EQ(veilTaps, 2);
  EXPECT_EQ(bottomTaps, 0);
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
