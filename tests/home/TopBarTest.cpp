#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "core/ConstraintsProperty.h"
#include "economy/TopBarController.h"
#include "engine/ui/Text.h"
#include "tests/support/HomeFixture.h"

namespace trilane {

namespace {

// A top bar with both displays, as the home scene has it.
class TopBar : public HomeFixture {
 protected:
  TopBarController* bar = nullptr;
  Text* main = nullptr;
  Text* sub = nullptr;

  void SetUp() override {
    world.Build([this] {
      GameObject* root = world.CreateObject("TopBar");
      bar = root->AddComponent<TopBarController>();
      bar->mainCurrency = world.CreateObject("Main", root);
      main = bar->mainCurrency->AddComponent<Text>();
      bar->subCurrency = world.CreateObject("Sub", root);
      sub = bar->subCurrency->AddComponent<Text>();
      bar->txtCurrency = main;
      bar->txtCurrencySub = sub;
    });
    Frames(1);
  }

  // The number shown in each frame from the call on, until it stops changing for a while.
  std::vector<int> ShownFrames(int frames) {
    std::vector<int> shown{std::stoi(main->text)};
    for (int i = 1; i < frames; ++i) {
      Frames(1);
      EXPECT_EQ(main->text, sub->text);
      shown.push_back(std::stoi(main->text));
    }
    return shown;
  }
};

TEST_F(TopBar, ANewPlayerSees250InBothDisplays) {
  EXPECT_EQ(main->text, "250");
  EXPECT_EQ(sub->text, "250");
}

// The wallet is stored at once; the count runs min(|value| x 0.1, 0.5) s and ends exactly
// on the new balance.
struct Count {
  int value;
  int framesToEnd;  // at 60 frames per second, counting the frame of the call
};
class CountUps : public TopBar, public ::testing::WithParamInterface<Count> {};

TEST_P(CountUps, StoreAtOnceAndCountOverTheirTime) {
  const Count c = GetParam();
  TopBarController::AddCurrency(c.value, true);
  EXPECT_EQ(ConstraintsProperty::GetCurrency(), 250 + c.value);
  const std::vector<int> shown = ShownFrames(c.framesToEnd + 5);
  const auto firstEnd = std::find(shown.begin(), shown.end(), 250 + c.value) - shown.begin();
  EXPECT_NEAR(static_cast<double>(firstEnd), c.framesToEnd - 1, 1.0);  // float steps may need one more frame
  EXPECT_EQ(shown.back(), 250 + c.value);
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
}

INSTANTIATE_TEST_SUITE_P(Amounts, CountUps,
                         ::testing::Values(Count{20, 30},  // 0.5 s
                                           Count{3, 18},   // 0.3 s
                                           Count{0, 1}));  // the unchanged balance at once

TEST_F(TopBar, ASpendWithoutWaitJumpsBothDisplays) {
  ConstraintsProperty::SetCurrency(270);
  TopBarController::AddCurrency(-150, false);
  EXPECT_EQ(ConstraintsProperty::GetCurrency(), 120);
  EXPECT_EQ(main->text, "120");
  EXPECT_EQ(sub->text, "120");
}

// A sum past either end of an int would wrap: a full wallet paid more stays full, a spend
// larger than the balance leaves 0, and the displays count to the same stored number.
struct Limit {
  int before;
  int value;
  int after;
};
class WalletLimits : public TopBar, public ::testing::WithParamInterface<Limit> {};

TEST_P(WalletLimits, KeepTheWalletBetweenZeroAndTheLargestInt) {
  const Limit l = GetParam();
  ConstraintsProperty::SetCurrency(l.before);
  TopBarController::AddCurrency(l.value, true);
  EXPECT_EQ(ConstraintsProperty::GetCurrency(), l.after);
  const std::vector<int> shown = ShownFrames(40);
  EXPECT_EQ(shown.back(), l.after);
  for (const int value : shown) EXPECT_GE(value, 0);
}

constexpr int kLargest = std::numeric_limits<int>::max();
INSTANTIATE_TEST_SUITE_P(Ends, WalletLimits,
                         ::testing::Values(Limit{kLargest - 10, 50, kLargest},  // a level's payout near the top
                                           Limit{kLargest, kLargest, kLargest},
                                           Limit{30, -50, 0},
                                           Limit{0, std::numeric_limits<int>::min(), 0}));

TEST_F(TopBar, TwoFreeVideosInARowCountEachTime) {
  TopBarController::AddCurrency(20, true);
  Seconds(1);
  TopBarController::AddCurrency(20, true);
  EXPECT_EQ(ConstraintsProperty::GetCurrency(), 290);
  Frames(1);
  EXPECT_LT(std::stoi(main->text), 290);
  EXPECT_GE(std::stoi(main->text), 270);
  Seconds(1);
  EXPECT_EQ(main->text, "290");
}

TEST_F(TopBar, ASecondCallStopsTheFirstCountAndCountsOnFromTheBalanceBefore) {
  TopBarController::AddCurrency(100, true);
  Frames(3);
  TopBarController::AddCurrency(-50, false);
  EXPECT_EQ(main->text, "300");
  Seconds(1);
  EXPECT_EQ(main->text, "300");
}

TEST_F(TopBar, AHiddenBarStoresAndShowsTheWalletWhenItReturns) {
  bar->gameObject().SetActive(false);
  TopBarController::AddCurrency(40, true);
  EXPECT_EQ(ConstraintsProperty::GetCurrency(), 290);
  Frames(2);
  bar->gameObject().SetActive(true);
  EXPECT_EQ(main->text, "290");
}

TEST_F(TopBar, TheShopsSwitchBetweenTheTwoDisplays) {
  bar->OnSubCurrency();
  EXPECT_FALSE(bar->mainCurrency->activeSelf());
  EXPECT_TRUE(bar->subCurrency->activeSelf());
  bar->OnCurrencyMain();
  EXPECT_TRUE(bar->mainCurrency->activeSelf());
  EXPECT_FALSE(bar->subCurrency->activeSelf());
}

// The tutorial level has no top bar: its payout must reach the wallet all the same.
TEST(Wallet, IsPaidWithoutAnyTopBar) {
  MemoryPreferenceStore prefs;
  Platform p;
  p.prefs = &prefs;
  ScopedPlatform installed(p);
  ASSERT_EQ(TopBarController::instance, nullptr);
  TopBarController::AddCurrency(37, true);
  EXPECT_EQ(ConstraintsProperty::GetCurrency(), 287);
}

}  // namespace

}  // namespace trilane
