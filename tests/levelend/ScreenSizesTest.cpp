// A level's screens, in both modes, on every shape of screen the game is laid out for.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "economy/CurrencyNewEff.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/InGamePanel.h"
#include "tests/levelend/LevelEndFixture.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/ScreenSizes.h"

namespace trilane {
namespace {

using test_support::ScreenSize;

// Both tests set the parameter's screen size on the world before they open the level in the
// parameter's mode, so the level is opened at that size and not resized afterwards.
class LevelOnEveryScreen : public LevelEndFixture, public ::testing::WithParamInterface<std::tuple<ScreenSize, Mode>> {};

TEST_P(LevelOnEveryScreen, EveryScreenIsWholeOnScreenAndClearOfTheInsets) {
  std::get<0>(GetParam()).ApplyTo(world);
  Open(std::get<1>(GetParam()));
  struct Step {
    const char* name;
    std::function<void()> act;
  };
  // The steps share one level and run in this order, each starting from what the step before left
  // open. That is why a step first hides the last panel: the check looks at the top screen.
  const Step steps[] = {
      {"TAP TO START", [] {}},
      {"the level in play", [&] {
         TapToStart();
         Seconds(3);
       }},
      {"the pause panel", [&] {
         ui().ShowPause();
         Seconds(0.5f);
       }},
      {"the continue offer", [&] {
         ui().pausePanel->SetActive(false);
         ui().ShowContinue();
         Seconds(0.5f);
       }},
      {"the result screen", [&] {
         ui().continuePanel->SetActive(false);
         EndWith(2, 123, 45);
         SeeResult();
         Seconds(3);  // the numbers have counted up and settled
       }},
      {"the result of a win", [&] {
         EndWith(3, 98765, 45);  // its title is the longer one
         SeeResult();
         Seconds(3);
       }},
  };
  test_support::LayoutCheck layout;
  for (const Step& step : steps) {
    step.act();
    // Comparing with an empty list makes a failure print the faults themselves, and the later
    // steps still run.
    EXPECT_EQ(layout.TopScreenFaults(world), std::vector<std::string>{}) << step.name;
  }
}

// Where the parts of a level stand against the edges of the safe area, in canvas units:
// the HUD hangs from the top, the shoot buttons stand on the bottom, the cards are centred,
// as on the reference screen.
TEST_P(LevelOnEveryScreen, TheHudHangsFromTheTopTheButtonsStandOnTheBottomAndTheCardsAreCentred) {
  const ScreenSize& size = std::get<0>(GetParam());
  size.ApplyTo(world);
  Open(std::get<1>(GetParam()));
  TapToStart();
  Seconds(1);
  // Each distance is taken from this rectangle and not from the raw screen, so the same numbers
  // hold on every size. y grows upwards: max().y is the top edge and y the bottom.
  const Rect safe = test_support::LayoutCheck::Screen(world);
  const auto rectOf = [](const GameObject& o) { return o.GetComponent<RectTransform>()->worldRect(); };
  const Rect heart = ui().inGamePanel->hearts.front()->worldRect();
  // The heart's centre at 1845 plus its half height of 42 puts its top at 1887, 33 units under the
  // top of a 1920-high canvas.
  EXPECT_NEAR(safe.max().y - heart.max().y, 1920 - (1845 + 42), 1) << "hearts under the top edge";
  const Rect pause = rectOf(*world.Find("InGamePanel")->Find("PauseButton"));
  EXPECT_NEAR(safe.max().y - pause.max().y, 1920 - (1845 + 52), 1) << "pause under the top edge";
  // The shoot buttons are checked only where the level has this panel. Their lower edge is 150 -
  // 85 = 65 units above the bottom.
  if (ui().tapInGamePanel) {
    const Rect shoot = rectOf(*ui().tapInGamePanel->Find("Shoot1"));
    EXPECT_NEAR(shoot.y - safe.y, 150 - 85, 1) << "shoot buttons on the bottom edge";
  }
  const Rect coinsStart = CurrencyNewEff::instance->pointStart->worldRect();
  EXPECT_NEAR(coinsStart.center().y - safe.y, 760, 1) << "won coins set off from the runner, on the foot as the world";
  EndWith(2, 123, 45);
  SeeResult();
  const Rect card = result().bgResult->GetComponent<RectTransform>()->worldRect();
  // The card's centre sits 30 units above the middle, 990 against 960, and level with it sideways.
  EXPECT_NEAR(card.center().y - safe.center().y, 990 - 960, 1) << "the result card in the middle";
  EXPECT_NEAR(card.center().x, safe.center().x, 1);
  const Rect wallet = rectOf(*world.Find("ResultPanel")->Find("Top/TopBar/Wallet"));
  EXPECT_NEAR(safe.max().y - wallet.max().y, 1920 - (1745 + 45), 1) << "the result's wallet under the top edge, by the HUD";
}

// Every size is paired with both modes. The size's name and the mode make up the test's name,
// which gtest needs to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Sizes, LevelOnEveryScreen,
                         ::testing::Combine(::testing::ValuesIn(test_support::kScreenSizes),
                                            ::testing::Values(Mode::Slash, Mode::Archer)),
                         [](const ::testing::TestParamInfo<std::tuple<ScreenSize, Mode>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == Mode::Slash ? "Slash" : "Archer");
                         });

}  // namespace
}  // namespace trilane
