/*
 * Checks the tweens that animate UI components, run by a World's own tween service. Each test
 * starts tweens on elements made by the fixture and moves time with world.Step, so the lengths are
 * exact fractions of a tween and not real time. The first test runs one table of tween kinds
 * through the same steps; the others cover two tweens on one position, a kill by id and a target
 * destroyed half way.
 */
#include <gtest/gtest.h>

#include "tests/ui/UIFixture.h"

namespace trilane {
namespace {

using testing::UIFixture;

// Every UI tween kind, driven linearly from a known start: half way through it reads
// half way, at the end exactly the end.
TEST_F(UIFixture, UITweensDriveTheirWidgetToTheEnd) {
  struct Case {
    const char* name;
    float from, to;
    // Plain function pointers are enough because the lambdas in the table capture nothing; start
    // makes the tween and read fetches the value it drives.
    Tween& (*start)(TweenService&, GameObject&, float to);
    float (*read)(GameObject&);
  };
  const Case cases[] = {
      {"fade group", 0, 1,
       [](TweenService& t, GameObject& o, float to) -> Tween& {
         return t.Fade(*o.GetComponent<CanvasGroup>(), to, 0.5f);
       },
       [](GameObject& o) { return o.GetComponent<CanvasGroup>()->alpha; }},
      {"image alpha", 1, 0,
       [](TweenService& t, GameObject& o, float to) -> Tween& { return t.Fade(*o.GetComponent<Image>(), to, 0.5f); },
       [](GameObject& o) { return o.GetComponent<Image>()->alpha(); }},
      {"label alpha", 0, 1,
       [](TweenService& t, GameObject& o, float to) -> Tween& { return t.Fade(*o.GetComponent<Text>(), to, 0.5f); },
       [](GameObject& o) { return o.GetComponent<Text>()->alpha(); }},
      {"fill amount", 0, 1,
       [](TweenService& t, GameObject& o, float to) -> Tween& {
         return t.FillAmount(*o.GetComponent<Image>(), to, 0.5f);
       },
       [](GameObject& o) { return o.GetComponent<Image>()->fillAmount(); }},
      {"anchored move", -550, 243,
       [](TweenService& t, GameObject& o, float to) -> Tween& {
         // Both axes start at from, but read looks only at y, so y has to be the axis that goes to
         // the target.
         return t.MoveAnchored(*o.GetComponent<RectTransform>(), {0, to}, 0.5f);
       },
       [](GameObject& o) { return o.GetComponent<RectTransform>()->anchoredPosition().y; }},
      {"anchored move X", 0, 300,
       [](TweenService& t, GameObject& o, float to) -> Tween& {
         return t.MoveAnchoredX(*o.GetComponent<RectTransform>(), to, 0.5f);
       },
       [](GameObject& o) { return o.GetComponent<RectTransform>()->anchoredPosition().x; }},
      {"anchored move Y", 100, -20,
       [](TweenService& t, GameObject& o, float to) -> Tween& {
         return t.MoveAnchoredY(*o.GetComponent<RectTransform>(), to, 0.5f);
       },
       [](GameObject& o) { return o.GetComponent<RectTransform>()->anchoredPosition().y; }},
      {"size delta", 100, 400,
       [](TweenService& t, GameObject& o, float to) -> Tween& {
         return t.SizeDelta(*o.GetComponent<RectTransform>(), {to, to}, 0.5f);
       },
       [](GameObject& o) { return o.GetComponent<RectTransform>()->sizeDelta().x; }},
      {"scale", 4, 1,
       [](TweenService& t, GameObject& o, float to) -> Tween& {
         return t.Scale(o.transform(), {to, to, to}, 0.5f);
       },
       [](GameObject& o) { return o.transform().localScale.x; }},
  };
  // Each case gets a new object with every component the table needs, and from is written to all
  // the driven properties. A case can then read its own property without setup of its own.
  for (const Case& c : cases) {
    GameObject* o = Panel(c.name, {0, 0}, {100, 100});
    o->AddComponent<CanvasGroup>()->alpha = c.from;
    auto* image = o->AddComponent<Image>();
    image->SetAlpha(c.from);
    image->SetFillAmount(c.from);
    o->AddComponent<Text>()->SetAlpha(c.from);
    auto* rt = o->GetComponent<RectTransform>();
    rt->SetAnchoredPosition({c.from, c.from});
    rt->SetSizeDelta({c.from, c.from});
    o->transform().localScale = {c.from, c.from, c.from};

    // Linear easing is what makes the half-way value the plain mean: the anchored move from -550
    // to 243 must read -153.5 after 0.25 s of its 0.5 s.
    c.start(world.tweens(), *o, c.to).SetEase(Ease::Linear);
    world.Step(0.25f);
    EXPECT_NEAR(c.read(*o), (c.from + c.to) / 2, 1e-3) << c.name;
    // This brings the total to 0.55 s, past the end of the tween, so the value must stop at the
    // target and not run beyond it.
    world.Step(0.3f);
    EXPECT_FLOAT_EQ(c.read(*o), c.to) << c.name;
  }
}

TEST_F(UIFixture, AnAnchoredMoveOfOneAxisLeavesTheOtherToAnotherTween) {
  auto* rt = Panel("Coin", {0, 0}, {10, 10})->GetComponent<RectTransform>();
  world.tweens().MoveAnchoredX(*rt, 100, 0.25f);
  world.tweens().MoveAnchoredY(*rt, 200, 0.3f);
  // One step finishes both tweens although their lengths differ. If either wrote the whole
  // position instead of its own axis, it would put the other axis back and the pair would not be
  // (100, 200).
  world.Step(0.3f);
  EXPECT_EQ(rt->anchoredPosition(), Vector2(100, 200));
}

TEST_F(UIFixture, KillingALoadingBarTweenByIdStopsItWhereItIs) {
  Image* bar = ImageAt("Fill", {0, 0}, {800, 40});
  bar->type = Image::Type::Filled;
  bar->SetFillAmount(0);
  bool completed = false;
  world.tweens().FillAmount(*bar, 1, 1).SetId("loading").SetEase(Ease::Linear).OnComplete([&] { completed = true; });
  world.Step(0.25f);
  world.tweens().Kill("loading");
  // A second more would have filled the bar, so 0.25 shows that the kill neither jumps to the end
  // nor lets the tween go on, and that it does not report completion.
  world.Step(1);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.25f);
  EXPECT_FALSE(completed);
}

TEST_F(UIFixture, AFadeOfADestroyedPanelEndsQuietly) {
  GameObject* panel = Panel("Panel", {0, 0}, {10, 10});
  bool completed = false;
  world.tweens().Fade(*panel->AddComponent<CanvasGroup>(), 0, 0.5f).OnComplete([&] { completed = true; });
  world.Step(0.1f);
  world.Destroy(*panel);
  world.Step(0.1f);
  // By now 1.2 s have passed, well beyond the fade's 0.5 s. The tween must have left the running
  // list without touching the destroyed group or calling OnComplete.
  world.Step(1);
  EXPECT_FALSE(completed);
  EXPECT_EQ(world.tweens().runningCount(), 0);
}

}  // namespace
}  // namespace trilane
