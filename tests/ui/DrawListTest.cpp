/*
 * Checks the list of elements that UIDrawList collects from a world: the colour and fade each one
 * carries, and the order they come in. Each test builds a small tree on the fixture's canvas,
 * collects it and compares the result, with no frame run in between.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/ui/UIFixture.h"

namespace trilane {
namespace {

using ::testing::ElementsAre;
using testing::UIFixture;

std::vector<std::string> Names(const std::vector<UIElement>& elements) {
  std::vector<std::string> names;
  for (const UIElement& e : elements) names.push_back(e.graphic->gameObject().name);
  return names;
}

TEST_F(UIFixture, FadeGroupsMultiplyTheirAlphaDownTheTree) {
  canvasObject->AddComponent<CanvasGroup>()->alpha = 0.5f;  // the whole canvas fades too
  GameObject* outer = Panel("Outer", {0, 0}, {500, 500});
  GameObject* inner = Panel("Inner", {0, 0}, {500, 500}, outer);
  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  innerGroup->alpha = 0.5f;
  Image* image = ImageAt("Icon", {0, 0}, {50, 50}, inner);
  image->color = {1, 0.5f, 0, 0.8f};
  image->tint = {0.5f, 1, 1, 1};

  std::vector<UIElement> drawn = UIDrawList::Collect(world);
  ASSERT_EQ(drawn.size(), 1u);
  // Image alpha 0.8 times tint alpha 1 times both groups, 0.5 * 0.5, gives 0.2. Red is 1 * 0.5 and
  // takes no fade.
  EXPECT_FLOAT_EQ(drawn[0].color.a, 0.2f);
  EXPECT_FLOAT_EQ(drawn[0].color.r, 0.5f);
  EXPECT_FLOAT_EQ(drawn[0].groupAlpha, 0.25f);

  innerGroup->SetEnabled(false);  // a disabled group has no say
  drawn = UIDrawList::Collect(world);
  EXPECT_FLOAT_EQ(drawn[0].groupAlpha, 0.5f);
}

TEST_F(UIFixture, GraphicsAreListedBackToFront) {
  GameObject* popup = world.CreateObject("Popup");
  popup->AddComponent<Canvas>()->sortingOrder = 10;
  ImageAt("PopupBg", {0, 0}, {10, 10}, popup);
  GameObject* hud = Panel("Hud", {0, 0}, {10, 10});
  // This object holds an Image and a Text, and each is an element of its own, hence "Score" twice
  // in the expected order.
  ImageAt("Score", {0, 0}, {10, 10}, hud)->gameObject().AddComponent<Text>();
  ImageAt("Heart", {0, 0}, {10, 10}, hud);
  ImageAt("Hidden", {0, 0}, {10, 10}, hud)->gameObject().SetActive(false);
  // Made last but moved to first sibling, so it is drawn behind the Hud; the popup, made first,
  // comes last through its sorting order.
  ImageAt("Background", {0, 0}, {10, 10})->gameObject().SetAsFirstSibling();
  EXPECT_THAT(Names(UIDrawList::Collect(world)), ElementsAre("Background", "Score", "Score", "Heart", "PopupBg"));
}

}  // namespace
}  // namespace trilane
