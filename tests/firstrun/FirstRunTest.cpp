// What a new player sees in the first minutes: the HUD intro and the in-level tutorial
// of both modes, drawn headless and checked as a player would look at them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "backends/sdl/SteeringKeys.h"
#include "engine/InputRecorder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/InGamePanel.h"
#include "gameplay/PoolingArrow.h"
#include "gameplay/TutorialPanel.h"
#include "engine/Animator.h"
#include "render/CameraView.h"
#include "render/OffscreenTarget.h"
#include "render/Renderer.h"
#include "scenes/LevelRun.h"
#include "scenes/LevelStage.h"
#include "tests/support/LevelFixture.h"
#include "tests/support/LayoutCheck.h"

namespace trilane {
namespace {

// In seconds of level time; the chart's second note follows at 3.85.
constexpr float kFirstNote = 3;

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += "\n  " + line;
  return all;
}

// The object must have a RectTransform, as the pointer is not checked.
Rect RectOf(const GameObject& o) { return o.GetComponent<RectTransform>()->worldRect(); }

// A first run: no tutorial seen, no HUD intro seen.
class FirstRun : public LevelFixture, public ::testing::WithParamInterface<Mode> {
 protected:
  // Clears the seen marks before any level is loaded. The screen gets the same size as the
  // viewport used by OnCanvas, so projected points and laid-out rects can be compared directly.
  FirstRun() {
    for (const char* key : {StringUtility::TutorialSlash, StringUtility::TutorialArcher, StringUtility::TutorialIntro})
      (void)prefs.DeleteKey(key);
    world.screen().width = Renderer::kCanvasWidth;
    world.screen().height = Renderer::kCanvasHeight;
  }

  // Forty notes, 0.85 s apart, run from 3 s to 36.15 s, far beyond what these tests play. The
  // chart has to be set before Load.
  void LoadFirstRun() {
    std::vector<float> times;
    for (int i = 0; i < 40; ++i) times.push_back(kFirstNote + 0.85f * static_cast<float>(i));
    SetChart(times);
    Load(GetParam());
  }
  bool slash() const { return GetParam() == Mode::Slash; }
  InGamePanel& hud() { return *ui().inGamePanel; }
  TutorialPanel& tutorial() { return *ui().tutorialPanel; }

  void ExpectCleanLayout(const std::string& when) {
    const std::vector<std::string> faults = layout.Faults(world);
    EXPECT_TRUE(faults.empty()) << when << ":" << Joined(faults);
  }
  // Where a world point lands on the canvas through the level camera.
  Vector2 OnCanvas(Vector3 worldPoint) {
    const Camera* camera = level().camera->GetComponent<Camera>();
    const CameraView view = CameraView::Of(*camera, {0, 0, Renderer::kCanvasWidth, Renderer::kCanvasHeight});
    const Vector2 pixel = view.Project(worldPoint).value();
    // Projected pixels count down from the top and canvas units count up from the bottom, so pixel
    // row 0 becomes kCanvasHeight.
    return {pixel.x, Renderer::kCanvasHeight - pixel.y};
  }
  // The laid-out glyphs of a shown label.
  Rect InkOf(const Text* text) {
    // Labels are matched by object name and the first match wins, so a shown label needs a name of
    // its own. A label that is not drawn fails the test and gives an empty rect, which lets the
    // remaining checks run.
    for (const test_support::LaidOutLabel& label : layout.Labels(world))
      if (label.name == text->gameObject().name) return label.ink;
    ADD_FAILURE() << text->gameObject().name << " is not drawn";
    return {};
  }
  // A caption beside its pointer: its glyphs start within a hand's width of the pointer.
  void ExpectBeside(const Text* caption, Vector2 pointer, const std::string& when) {
    const Rect ink = InkOf(caption);
    // Distance from the pointer to the nearest edge of the text, 0 where the pointer lies within
    // its span. For ink from x 100 to 300 and a pointer at 350, the three values are -250, 50 and
    // 0, so dx is 50.
    const float dx = std::max({ink.x - pointer.x, pointer.x - (ink.x + ink.width), 0.0f});
    const float dy = std::max({ink.y - pointer.y, pointer.y - (ink.y + ink.height), 0.0f});
    EXPECT_LT(std::hypot(dx, dy), 160) << when << ": \"" << caption->text << "\" stands away from its pointer";
  }
  // Takes the arrow object's own position as its tip, so this suits arrows placed in the world and
  // not those on a canvas.
  Vector2 ArrowTip(const GameObject* arrow) { return OnCanvas(arrow->transform().position()); }

  // Each tap on the panel moves on one step, except at the Archer shoot step, which needs the
  // pointed button.
  void TapTutorialThroughStep(int steps) {
    for (int i = 0; i < steps; ++i) TapOn(tutorial().gameObject());
  }
  // Arrows are pooled and stay in the list when unused, so the active ones are those in flight.
  static int PoolingArrowShots() {
    int flying = 0;
    for (const GameObject* arrow : PoolingArrow::instance->arrows) flying += arrow->activeSelf() ? 1 : 0;
    return flying;
  }
  // id is the button's position in the panel's child order, 0 to 2, the same numbering as
  // pointedShootButton and LevelStage::kLaneX.
  GameObject& ShootButton(int id) { return ui().tapInGamePanel->GetComponentsInChildren<Button>()[id]->gameObject(); }

  test_support::LayoutCheck layout;
};

// Compares three things for each pointer: the HUD item, the arrow below it and the caption below
// the arrow. Canvas y grows upwards, so "below" means a smaller y.
TEST_P(FirstRun, TheHudIntroCaptionsAreWholeAndEachStandsUnderItsPointerUnderWhatItNames) {
  LoadFirstRun();
  TapToStart();
  ASSERT_TRUE(hud().blackTutorial->activeSelf());
  ExpectCleanLayout("the HUD intro");
  struct Pointer {
    GameObject* arrow;
    GameObject* caption;
    Rect named;  // what the caption is about
  };
  // The smallest rect around all icons. It starts from the first one, so the list must not be
  // empty.
  auto span = [](const std::vector<RectTransform*>& icons) {
    Rect all = icons.front()->worldRect();
    for (const RectTransform* icon : icons)
      all = Rect::MinMax({std::min(all.x, icon->worldRect().x), std::min(all.y, icon->worldRect().y)},
                         {std::max(all.max().x, icon->worldRect().max().x), std::max(all.max().y, icon->worldRect().max().y)});
    return all;
  };
  // The bar reaches from its start marker to its end marker. If the markers stood in the wrong
  // order, a default Rect is used in place of one turned inside out.
  const Rect bar = RectOf(*hud().pointStart).center().x < RectOf(*hud().pointEnd).center().x
                       ? Rect::MinMax(RectOf(*hud().pointStart).min(), RectOf(*hud().pointEnd).max())
                       : Rect{};
  const Pointer pointers[] = {
      {hud().arrowHeartTutorial, hud().textHeartTutorial, span(hud().hearts)},
      {hud().arrowProgressBarTutorial, hud().textProgressBarTutorial, bar},
      {hud().arrowCurrencyTutorial, hud().textCurrencyTutorial,
       Rect::MinMax(hud().currency->worldRect().min(), RectOf(hud().textCurrency->gameObject()).max())},
      {hud().arrowScoreTutorial, hud().textScoreTutorial, RectOf(hud().textScore->gameObject())},
  };
  for (const Pointer& p : pointers) {
    const Rect arrow = RectOf(*p.arrow);
    const Rect ink = InkOf(p.caption->GetComponent<Text>());
    EXPECT_GE(arrow.center().x, p.named.x) << p.caption->name;
    EXPECT_LE(arrow.center().x, p.named.max().x) << p.caption->name;
    // The arrow's top may overlap the item by less than 1 unit and must end less than 80 below it.
    // For an item whose lower edge is at 1800, the top has to lie between 1720 and 1801.
    EXPECT_LT(arrow.max().y, p.named.y + 1) << p.caption->name << ": the arrow stays under what it points at";
    EXPECT_GT(arrow.max().y, p.named.y - 80) << p.caption->name << ": the arrow reaches what it points at";
    EXPECT_GT(arrow.center().x, ink.x) << p.caption->name << ": the caption hangs under its arrow";
    EXPECT_LT(arrow.center().x, ink.max().x) << p.caption->name;
    // The caption's top edge meets the arrow's lower edge to within 40 units, above or below.
    EXPECT_NEAR(ink.max().y, arrow.y, 40) << p.caption->name;
  }
}

// Goes through the four steps in order. The modes differ in which caption is up: in step 2 Slash
// still explains the monster while Archer has moved on to the player, and in step 3 Slash explains
// the player while Archer points at a shoot button.
TEST_P(FirstRun, EveryTutorialStepIsLaidOutCleanlyWithItsCaptionsBesideTheirPointers) {
  LoadFirstRun();
  TapToStart();
  // Closes the HUD intro, which must go before the level runs on to the point where the tutorial
  // stops it.
  TapOn(*hud().blackTutorial);
  ASSERT_TRUE(RunUntil([&] { return level().isPlayingTuto(); }));
  ExpectCleanLayout("step 1");
  ExpectBeside(level().textDesTutoEnemy, ArrowTip(level().arrowTutoEnemy), "step 1");

  TapTutorialThroughStep(1);
  ExpectCleanLayout("step 2");
  if (slash())
    ExpectBeside(level().textDesTutoEnemy, ArrowTip(level().arrowTutoEnemy), "step 2");
  else
    ExpectBeside(level().textDesTutoPlayer, ArrowTip(level().arrowTutoPlayer), "step 2");

  TapTutorialThroughStep(1);
  ExpectCleanLayout("step 3");
  if (slash()) {
    ExpectBeside(level().textDesTutoPlayer, ArrowTip(level().arrowTutoPlayer), "step 3");
    TapTutorialThroughStep(1);
  } else {
    const Rect arrow = RectOf(*level().arrowTutoTapArcher);
    // This arrow lies on a canvas, so its tip is the top middle of its rect and needs no
    // projection.
    ExpectBeside(level().textDesTutoTapArcher, {arrow.center().x, arrow.max().y}, "step 3");
    // A tap on the panel would not leave this step; only the pointed button does.
    TapOn(ShootButton(tutorial().pointedShootButton));
  }
  ASSERT_EQ(tutorial().textTapTuto->text, "TAP TO START");
  ExpectCleanLayout("step 4");

  TapTutorialThroughStep(1);
  ASSERT_TRUE(level().isPlaying);
  ExpectCleanLayout("play after the tutorial");
  for (const test_support::LaidOutLabel& label : layout.Labels(world))
    EXPECT_TRUE(label.name == "ScoreText" || label.name == "CurrencyText")
        << "after the tutorial only the HUD's numbers are written on the screen, not " << label.name << " \""
        << label.text << "\"";
}

// The tutorial stops where doing what it says meets the first monster: Slash 0.6 s before
// the first note, the drag it asks for puts the runner on the monster's lane; Archer when
// the monster stands on its circle (0.2 s after its note, the arrow's flight), and the
// shot it asks for kills it. The monster after it can then be met as in play.
TEST_P(FirstRun, WhatTheTutorialAsksMeetsTheFirstMonsterAndTheNextCanBeMetInTime) {
  LoadFirstRun();
  TapToStart();
  TapOn(*hud().blackTutorial);
  ASSERT_TRUE(RunUntil([&] { return level().isPlayingTuto(); }));
  const float paused = level().timePlay;
  // Slash stops at 2.4 s and Archer at 3.2 s, give or take one frame at 60 per second.
  EXPECT_NEAR(paused, kFirstNote + (slash() ? -0.6f : 0.2f), 1.0f / 60);
  TapTutorialThroughStep(2);
  if (slash()) {
    // The step asks for a drag to the left: the runner follows it while the clock waits.
    const Vector2 from{540, 600};
    driver.DragAt(world.time().frameCount + 1, from, from - Vector2(220, 0), 12);
    // Runs two frames more than the 12 given to the drag, so the runner's place is read after the
    // gesture.
    driver.Run(14);
    EXPECT_FLOAT_EQ(player().transform().position().x, -1.5f);
  } else {
    TapOn(ShootButton(tutorial().pointedShootButton));
    EXPECT_EQ(PoolingArrowShots(), 1) << "the step's press shoots";
    driver.Run(3);
    EXPECT_EQ(level().tally.kills, 1) << "and kills the monster on the circle";
  }
  // Checked after the drag or the shot, so neither of them may start the clock.
  EXPECT_FLOAT_EQ(level().timePlay, paused) << "the clock stands still through the tutorial";
  // The drag or shot has already led to the last step, so one tap starts play.
  TapTutorialThroughStep(1);
  ASSERT_TRUE(level().isPlaying);
  const float next = kFirstNote + 0.85f;
  if (!slash()) {
    ASSERT_TRUE(RunUntil([&] { return level().timePlay >= next + 0.1f; }));
    // Turns the next monster's lane into the number of the button that shoots there. The
    // comparison of floats is exact, so LaneOf has to return one of the kLaneX values unchanged;
    // the check below catches a lane that is not in the table.
    const auto lane = std::find(std::begin(LevelStage::kLaneX), std::end(LevelStage::kLaneX), LaneOf(next));
    ASSERT_NE(lane, std::end(LevelStage::kLaneX));
    TapOn(ShootButton(static_cast<int>(lane - std::begin(LevelStage::kLaneX))));
  }
  // Slash: the first monster is met on its note, with nothing steered after the tutorial.
  ASSERT_TRUE(RunUntil([&] { return level().timePlay >= (slash() ? kFirstNote : next) + 0.6f; }));
  // Slash is read at 3.6 s, before the second note at 3.85, so one kill is due. Archer is read at
  // 4.45 s, before the third note at 4.7, so it has the tutorial's kill and one more.
  EXPECT_EQ(level().tally.kills, slash() ? 1 : 2);
  EXPECT_EQ(level().tally.heartsLost, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, FirstRun, ::testing::Values(Mode::Slash, Mode::Archer),
                         [](const auto& info) { return info.param == Mode::Slash ? "Slash" : "Archer"; });

// A fixture of its own, so that its test can be instantiated for Archer alone while FirstRun's
// tests run in both modes.
class ArcherTutorial : public FirstRun {};

TEST_P(ArcherTutorial, TheShootStepRaisesThePointedButtonAndOnlyThatButtonOrItsKeyMovesOn) {

  LoadFirstRun();
  TapToStart();
  TapOn(*hud().blackTutorial);
  ASSERT_TRUE(RunUntil([&] { return level().isPlayingTuto(); }));
  Canvas* shootCanvas = level().cvTapTutoArcher;
  // The tutorial panel has a canvas too, and the higher sorting order is drawn on top. The shoot
  // buttons start below the panel, rise above it for the shoot step and sink again after it.
  EXPECT_LT(shootCanvas->sortingOrder, tutorial().GetComponent<Canvas>()->sortingOrder) << "dimmed in steps 1 and 2";
  TapTutorialThroughStep(2);
  ASSERT_TRUE(tutorial().WaitsForShootButton());
  EXPECT_GT(shootCanvas->sortingOrder, tutorial().GetComponent<Canvas>()->sortingOrder) << "raised above the overlay";
  // The hand's finger rests on the pointed button, drawn over it, and on no other.
  const Rect hand = RectOf(*tutorial().handSlash);
  // The fingertip is taken as the middle of the hand's upper left quarter. For a hand 100 by 100
  // at the origin that is (25, 75).
  const Vector2 finger{hand.center().x - hand.width / 4, hand.max().y - hand.height / 4};
  for (int id = 0; id < 3; ++id)
    EXPECT_EQ(RectOf(ShootButton(id)).Contains(finger), id == tutorial().pointedShootButton) << "button " << id;
  EXPECT_GT(tutorial().handSlash->GetComponentInParent<Canvas>()->sortingOrder, shootCanvas->sortingOrder);

  // Three presses that must change nothing: the panel, button 0 and key "3". The test relies on
  // the pointed button being the one that key "2" presses.
  TapOn(tutorial().gameObject());
  TapOn(ShootButton(0));
  driver.KeyPressAt(world.time().frameCount + 1, "3");
  driver.Run(2);
  EXPECT_TRUE(tutorial().WaitsForShootButton()) << "a tap beside the pointed button does not move on";
  EXPECT_EQ(PoolingArrowShots(), 0) << "no arrow leaves while the level stands still";

  // Input is scheduled for the coming frame, since the current one has already been stepped; the
  // two frames that follow let it take effect.
  driver.KeyPressAt(world.time().frameCount + 1, "2");
  driver.Run(2);
  EXPECT_EQ(PoolingArrowShots(), 1) << "the pointed button shoots as it does in play";
  EXPECT_EQ(tutorial().textTapTuto->text, "TAP TO START");
  EXPECT_FALSE(level().textDesTutoTapArcher->gameObject().activeInHierarchy()) << "the caption goes with its arrow";
  EXPECT_LT(shootCanvas->sortingOrder, tutorial().GetComponent<Canvas>()->sortingOrder);
}

INSTANTIATE_TEST_SUITE_P(Archer, ArcherTutorial, ::testing::Values(Mode::Archer));

// Feeds input through SteeringKeys and an InputRecorder instead of the driver, so the rule about
// when keys may steer is exercised as well.
class SlashTutorial : public FirstRun {
 protected:
  // Frames played with the arrow keys' gesture fed as the window feeds it: only while the
  // level takes its drag.
  void PressKeyAndRun(int direction, int frames) {
    const float width = Renderer::kCanvasWidth, height = Renderer::kCanvasHeight;
    keys.Press(direction);
    for (int i = 0; i < frames; ++i) {
      // The key goes down before the first frame and up before the second. With frames below 2 it
      // would stay pressed after the call.
      if (i == 1) keys.Release(direction);
      // Asked anew each frame, because the level may begin or cease to take the drag while the
      // gesture runs. When it does not, Stop ends the gesture so that no half-made press reaches
      // the panel.
      if (world.TakesKeySteering(SteeringKeys::DragStart(width, height)))
        keys.Feed(recorder, world.screen(), false);
      else
        keys.Stop(recorder);
      // The recorded input must be handed over before Step, which is the frame that reads it.
      world.SetInput(recorder.TakeFrame());
      world.Step(1.0f / 60);
    }
  }
  // Both live as long as the test, so key and gesture state carries over from one PressKeyAndRun
  // to the next.
  SteeringKeys keys;
  InputRecorder recorder;
};

// Presses the same key twice, before and during the drag step. The first press must leave both the
// tutorial's step and the runner alone, which shows that the second one works because of the step
// and not because of the key.
TEST_P(SlashTutorial, TheLeftKeyWaitsForTheDragStepThenMovesTheRunnerLikeTheDragAndMovesOn) {
  LoadFirstRun();
  TapToStart();
  TapOn(*hud().blackTutorial);
  ASSERT_TRUE(RunUntil([&] { return level().isPlayingTuto(); }));
  PressKeyAndRun(-1, 20);
  EXPECT_EQ(tutorial().timeTuto(), 0) << "before the drag step a side key presses nothing, not even the panel";
  EXPECT_FLOAT_EQ(player().transform().position().x, 0) << "and the runner stays";
  TapTutorialThroughStep(2);
  ASSERT_TRUE(tutorial().WaitsForDrag());
  PressKeyAndRun(-1, 20);
  EXPECT_FLOAT_EQ(player().transform().position().x, -1.5f) << "the drag step: the runner follows the key";
  EXPECT_EQ(tutorial().textTapTuto->text, "TAP TO START");
  // The drag only leads to the last step; play still waits for a tap.
  EXPECT_FALSE(level().isPlaying);
}

INSTANTIATE_TEST_SUITE_P(Slash, SlashTutorial, ::testing::Values(Mode::Slash));

}  // namespace
}  // namespace trilane

namespace trilane {
namespace {

// The coin count the HUD shows when the level ends is the currency the level pays.
class CoinsShown : public LevelFixture, public ::testing::WithParamInterface<Mode> {};

// Plays four whole levels on autoplay with different random seeds and compares the HUD's text with
// the paid currency each time. The chart has 160 notes, 0.35 s apart, from 2 s to 57.65 s.
TEST_P(CoinsShown, TheHudsCoinCountAtTheResultIsTheLevelsCurrency) {
  int levelsWithRewards = 0;
  for (uint64_t seed = 1; seed <= 4; ++seed) {
    world.random().Seed(seed);
    std::vector<float> times;
    for (int i = 0; i < 160; ++i) times.push_back(2 + 0.35f * static_cast<float>(i));
    SetChart(times);
    // LevelRun is used here instead of the fixture's Load, so the mode is set by hand before the
    // run is made.
    ConstraintsProperty::isSlashGame = GetParam() == Mode::Slash;
    LevelRun run(world, {.autoplay = true});
    const Result<LevelResult> result = run.Play();
    ASSERT_TRUE(result) << result.error();
    levelsWithRewards += result.value().currency > 0 ? 1 : 0;
    // Read while run is still in scope, so the panel belongs to the level just played.
    EXPECT_EQ(UIController::instance->inGamePanel->textCurrency->text, std::to_string(result.value().currency))
        << "seed " << seed;
  }
  // If no level paid anything, the comparison above would only ever match zeros, so at least one
  // has to pay.
  EXPECT_GT(levelsWithRewards, 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, CoinsShown, ::testing::Values(Mode::Slash, Mode::Archer),
                         [](const auto& info) { return info.param == Mode::Slash ? "Slash" : "Archer"; });

}  // namespace
}  // namespace trilane

namespace trilane {
namespace {

// The HUD on every ground theme with the widest values a level reaches, and the runner's
// followers at both edges of the lane.
class HudOnEveryTheme : public LevelFixture, public ::testing::WithParamInterface<int> {
 protected:
  HudOnEveryTheme() {
    world.screen().width = Renderer::kCanvasWidth;
    world.screen().height = Renderer::kCanvasHeight;
  }
  // The theme and chart must be in place before Load. The long texts are written after the level
  // has started, in place of what it shows then.
  void Start(Mode mode) {
    ConstraintsProperty::themeNumber = GetParam();
    SetChart(Evenly(40, 20, 60), GetParam());  // nothing reaches the runner while it is looked at
    Load(mode);
    TapToStart();
    InGamePanel& hud = *ui().inGamePanel;
    hud.textScore->text = "88888";
    hud.textCurrency->text = "888";
  }
  // Draws the world as it stands, without stepping it. The caller owns the finished picture.
  std::unique_ptr<OffscreenTarget> Draw() {
    auto target = OffscreenTarget::Create(Renderer::kCanvasWidth, Renderer::kCanvasHeight);
    Renderer renderer(target.value()->renderer());
    renderer.Render(world);
    return std::move(target.value());
  }
  // The face and its rim: the brightest and darkest pixels among the label's glyphs.
  static float Contrast(const OffscreenTarget& frame, const Rect& ink) {
    // Starts with the extremes swapped, so the first pixel replaces both. An empty rect therefore
    // gives -1 and fails the check instead of passing it.
    float lightest = 0, darkest = 1;
    // Every second pixel in both directions is sampled, a quarter of the area.
    for (int y = static_cast<int>(ink.y); y < static_cast<int>(ink.max().y); y += 2)
      for (int x = static_cast<int>(ink.x); x < static_cast<int>(ink.max().x); x += 2) {
        // Label rects count y from the bottom and pixel rows count from the top, so y 0 is the
        // last row.
        const Color c = frame.PixelAt(x, Renderer::kCanvasHeight - 1 - y);
        // Brightness as the eye weighs it, green most. The weights add up to 1, so white gives 1
        // and black 0.
        const float light = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        lightest = std::max(lightest, light);
        darkest = std::min(darkest, light);
      }
    return lightest - darkest;
  }
  test_support::LayoutCheck layout;
};

// Both modes are loaded one after the other in the same world. One drawn frame serves all labels,
// and each needs a brightness range above 0.6 between its face and its rim.
TEST_P(HudOnEveryTheme, TheTopBarHoldsAFiveDigitScoreAndItsNumbersStandOnADarkRim) {
  for (Mode mode : {Mode::Slash, Mode::Archer}) {
    Start(mode);
    driver.Run(30);
    const std::vector<std::string> faults = layout.Faults(world);
    EXPECT_TRUE(faults.empty()) << "theme " << GetParam() << ":" << Joined(faults);
    const auto frame = Draw();
    for (const test_support::LaidOutLabel& label : layout.Labels(world))
      EXPECT_GT(Contrast(*frame, label.ink), 0.6f) << "theme " << GetParam() << " " << label.name;
    // A fill above 1 stands for time running on after the last note; the knob's centre may pass
    // the bar's end by 5 units at most.
    ui().FillProgress(1.2f);
    const Rect bar = ui().inGamePanel->fillProgress->GetComponent<RectTransform>()->worldRect();
    EXPECT_LE(ui().inGamePanel->pointProgress->GetComponent<RectTransform>()->worldRect().center().x, bar.max().x + 5)
        << "after the last note the knob stays on the bar";
  }
}

TEST_P(HudOnEveryTheme, EveryFollowerStaysOnTheScreenAtBothEdgesOfTheLane) {
  Start(Mode::Slash);
  for (const float edge : {-1.5f, 1.5f}) {
    // Placed directly, without a drag, so only the followers have to move.
    player().transform().localPosition.x = edge;
    driver.Run(120);  // the followers catch up
    const Camera* camera = level().camera->GetComponent<Camera>();
    const CameraView view = CameraView::Of(*camera, {0, 0, Renderer::kCanvasWidth, Renderer::kCanvasHeight});
    for (const Animator* follower : player().followsAnimators) {
      const Vector3 feet = follower->transform().position();
      // Two opposite corners of a box around the follower, 0.9 wide and 1.6 high from the feet. If
      // both are on the screen, so is its whole width.
      for (const Vector3 point : {feet + Vector3(-0.45f, 0, 0), feet + Vector3(0.45f, 1.6f, 0)}) {
        const Vector2 pixel = view.Project(point).value();
        EXPECT_GE(pixel.x, 0) << follower->gameObject().name << " at edge " << edge;
        EXPECT_LE(pixel.x, Renderer::kCanvasWidth) << follower->gameObject().name << " at edge " << edge;
        // Pixel y grows downwards, so this keeps the follower from sinking below the lower edge;
        // the upper edge is not checked.
        EXPECT_LE(pixel.y, Renderer::kCanvasHeight) << follower->gameObject().name << " at edge " << edge;
      }
    }
  }
}

// Range leaves out its end, so the themes are 1 to 6.
INSTANTIATE_TEST_SUITE_P(Themes, HudOnEveryTheme, ::testing::Range(1, 7));

}  // namespace
}  // namespace trilane
