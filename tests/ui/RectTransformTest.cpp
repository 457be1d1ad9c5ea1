/*
 * Checks how a RectTransform turns anchors, pivot, size and anchored position into a world
 * rectangle, and how that rectangle follows a move, a scale or a resized parent. The tests build
 * small parent chains with the fixture's Panel and Place, which pin an element by its bottom-left
 * corner, then change one thing and compare worldRect through ExpectRect. Expected numbers are in
 * canvas units, with y growing upwards.
 */
#include <gtest/gtest.h>

#include "tests/ui/UIFixture.h"

namespace trilane {
namespace {

using testing::UIFixture;

void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
  EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
  EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
  EXPECT_FLOAT_EQ(actual.width, expected.width) << what;
  EXPECT_FLOAT_EQ(actual.height, expected.height) << what;
}

TEST_F(UIFixture, RectsResolveThroughAnchorsPivotsAndTheParentChain) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expected;  // in canvas units; the parent panel covers (100, 200)-(500, 1000)
  };
  // The panel's top-right corner is (500, 1000). In the second case the offset (-10, -20) puts the
  // pivot at (490, 980), and a 100 by 50 box hanging from it starts at (390, 930). Between spread
  // anchors sizeDelta is added to the span: 400 - 40 = 360 wide and 800 - 80 = 720 tall.
  const Case cases[] = {
      {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {250, 575, 100, 50}},
      {"top-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {390, 930, 100, 50}},
      {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -80}, {0, 0}, {120, 240, 360, 720}},
      {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 120}, {0, -30}, {100, 850, 400, 120}},
  };
  GameObject* panel = Panel("Panel", {100, 200}, {400, 800});
  for (const Case& c : cases) {
    auto* rt = world.CreateObject(c.name, panel)->AddComponent<RectTransform>();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);
    ExpectRect(rt->worldRect(), c.expected, c.name);
  }
}

TEST_F(UIFixture, TheTransformReadsCanvasUnitsBothWays) {
  auto* rt = Place(world.CreateObject("Marker", Panel("Bar", {200, 100}, {600, 40})), {0, 0}, {20, 20});
  EXPECT_FLOAT_EQ(rt->transform().position().x, 200);  // bottom-left pivot of the marker
  // Game code may move a UI object by its world position; the layout follows.
  rt->transform().SetPosition({500, 120, 0});
  // The bar's corner is at (200, 100), so world (500, 120) reads back as (300, 20) from the
  // anchor.
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 300);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 20);
  ExpectRect(rt->worldRect(), {500, 120, 20, 20}, "moved");
}

TEST_F(UIFixture, ScaleShrinksAboutThePivotAndCarriesToChildren) {
  GameObject* star = Panel("Star", {0, 0}, {200, 200});
  auto* rt = star->GetComponent<RectTransform>();
  rt->SetPivot({0.5f, 0.5f});
  rt->SetAnchoredPosition({500, 500});  // the pivot now stands at (500, 500)
  auto* child = Place(world.CreateObject("Shine", star), {0, 0}, {50, 50});
  // Halving 200 about the pivot at 500 leaves 450 to 550. The child sits in the star's corner, so
  // its own corner moves to 450 and its 50 units become 25.
  star->transform().localScale = {0.5f, 0.5f, 1};
  ExpectRect(rt->worldRect(), {450, 450, 100, 100}, "star");
  ExpectRect(child->worldRect(), {450, 450, 25, 25}, "child");
}

TEST_F(UIFixture, ResizingAParentKeepsTheChildrensAnchoredPositions) {
  GameObject* panel = Panel("Panel", {0, 0}, {400, 400});
  auto* topRight = Place(world.CreateObject("Close", panel), {0, 0}, {40, 40});
  topRight->SetAnchors({1, 1}, {1, 1});
  topRight->SetPivot({1, 1});
  topRight->SetAnchoredPosition({-10, -10});
  auto* fill = world.CreateObject("Fill", panel)->AddComponent<RectTransform>();
  fill->SetAnchors({0, 0}, {1, 1});
  fill->SetSizeDelta({0, 0});
  auto* inFill = Place(world.CreateObject("Dot", &fill->gameObject()), {0, 0}, {10, 10});
  // Changing the anchors keeps the anchored position at (0, 0), so the dot jumps to the
  // bottom-right corner of the stretched rectangle.
  inFill->SetAnchors({1, 0}, {1, 0});

  // The panel's pivot is its bottom-left corner, so it grows up and to the right. The new size
  // must pass through Fill to reach Dot, two levels down.
  panel->GetComponent<RectTransform>()->SetSizeDelta({600, 500});

  ExpectRect(topRight->worldRect(), {550, 450, 40, 40}, "corner button follows its anchor");
  EXPECT_FLOAT_EQ(topRight->anchoredPosition().x, -10);
  ExpectRect(fill->worldRect(), {0, 0, 600, 500}, "stretched child");
  ExpectRect(inFill->worldRect(), {600, 0, 10, 10}, "grandchild anchored to the stretched child");
}

}  // namespace
}  // namespace trilane
