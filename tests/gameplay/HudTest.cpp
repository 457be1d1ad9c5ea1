#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "economy/CurrencyNewEff.h"
#include "engine/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/InGamePanel.h"
#include "tests/support/LevelFixture.h"

namespace trilane {
namespace {

class HudTest : public LevelFixture {
 protected:
  void StartPlaying() {
    SetChart(Evenly(10, 20, 60));
    Load(Mode::Slash);
    TapToStart();
    // Missed monsters must not end the level while a test watches the display for seconds.
    level().isImortalMode = true;
  }
  InGamePanel& hud() { return *ui().inGamePanel; }
};

// Each kill draws 0-2; a 1 on a score that is a multiple of ten wins 3-7 currency.
TEST_F(HudTest, OnlyEveryTenthKillCanWinCurrencyAndThenThreeToSeven) {
  StartPlaying();
  int rewardsAtTen = 0, seedsWithout = 0;
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    level().totalScoreInGame = 0;
    level().totalCurrencyInGame = 0;
    world.random().Seed(seed);
    // A twin of the world's generator with the same seed. It stays in step only if both draw in
    // the same order: one Range(0, 3) per kill, and Range(3, 8) just after a lucky tenth kill. The
    // upper bound is exclusive, so these give 0-2 and 3-7.
    Random draws(seed);
    // The eleventh kill shows that a lucky draw on a score that is not a multiple of ten wins
    // nothing.
    for (int kill = 1; kill <= 11; ++kill) {
      const bool lucky = draws.Range(0, 3) == 1;
      const int before = level().totalCurrencyInGame;
      ui().IncreaseScore(1);
      const int won = level().totalCurrencyInGame - before;
      EXPECT_EQ(hud().textScore->text, std::to_string(kill));
      if (kill == 10 && lucky) {
        EXPECT_EQ(won, draws.Range(3, 8)) << "seed " << seed;
        EXPECT_GE(won, 3);
        EXPECT_LE(won, 7);
        ++rewardsAtTen;
      } else {
        EXPECT_EQ(won, 0) << "seed " << seed << " kill " << kill;
        if (kill == 10) ++seedsWithout;
      }
    }
  }
  // Both counters must rise, or the 30 seeds would have tried just one of the two outcomes at the
  // tenth kill.
  EXPECT_GT(rewardsAtTen, 0);
  EXPECT_GT(seedsWithout, 0);
}

// Each count-up starts from the total at its own start minus its own amount; both run on
// the panel's one set of progress fields.
TEST_F(HudTest, TwoRewardsInQuickSuccessionFlyThenCountUpToTheirTotal) {
  StartPlaying();
  CurrencyNewEff& coins = *CurrencyNewEff::instance;
  ASSERT_FALSE(coins.EffectElements.empty());
  hud().IncreaseCurrency(5);
  driver.Run(6);  // 0.1 s later
  hud().IncreaseCurrency(4);
  // Both rewards are in the total at once, 5 + 4 = 9, although the text still shows 0.
  EXPECT_EQ(level().totalCurrencyInGame, 9);
  EXPECT_TRUE(coins.EffectElements.front()->gameObject().activeSelf());

  // Keeps each value the text passes through, without repeats from frame to frame, over 180 frames
  // (3 s).
  std::vector<int> shown;
  for (int frame = 0; frame < 180; ++frame) {
    driver.Run(1);
    const int value = std::stoi(hud().textCurrency->text);
    if (shown.empty() || shown.back() != value) shown.push_back(value);
  }
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown.front(), 0) << "the text waits for the coins";
  EXPECT_GE(shown[1], 4) << "the first count starts at 9 - 5";
  EXPECT_EQ(shown.back(), 9);
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i], 9);
  for (RectTransform* coin : coins.EffectElements) EXPECT_FALSE(coin->gameObject().activeSelf());
}

TEST_F(HudTest, CoinsLeaveOneAfterAnotherAndLandOnTheIcon) {
  StartPlaying();
  CurrencyNewEff& coins = *CurrencyNewEff::instance;
  const int count = static_cast<int>(coins.EffectElements.size());
  const Vector2 icon = hud().currency->worldRect().center();
  int landedAt = -1;
  coins.Show(*hud().currency, 0.8f, 0.1f, [&] { landedAt = static_cast<int>(world.time().frameCount); });
  const int shownAt = static_cast<int>(world.time().frameCount);
  const Vector2 start = coins.pointStart->anchoredPosition();
  driver.Run(3);
  EXPECT_NE(coins.EffectElements[0]->anchoredPosition(), start);
  EXPECT_EQ(coins.EffectElements[count - 1]->anchoredPosition(), start) << "the last coin waits its turn";
  driver.Run(120);
  EXPECT_NEAR((landedAt - shownAt) / 60.0f, (count - 1) * 0.1f + 0.8f, 1.5f / 60);
  const Vector2 landed = coins.EffectElements[count - 1]->worldRect().center();
  EXPECT_NEAR(landed.x, icon.x, 1e-3f);
  EXPECT_NEAR(landed.y, icon.y, 1e-3f);
  EXPECT_EQ(coins.EffectElements[count - 1]->transform().localScale, Vector3::one());
}

// The window grows taller while coins fly: the HUD moves up with the screen's top, and
// the coins land on the icon where it now stands; the bar's marker rests at its new end.
TEST_F(HudTest, AWindowResizedMidLevelMovesWhereTheCoinsLandAndTheBarsEnd) {
  StartPlaying();
  CurrencyNewEff& coins = *CurrencyNewEff::instance;
  RectTransform& last = *coins.EffectElements.back();
  const Vector2 iconBefore = hud().currency->worldRect().center();
  std::vector<Vector2> landed;  // the last coin and the icon, as the coins land
  coins.Show(*hud().currency, 0.8f, 0.1f, [&] {
    landed = {last.worldRect().center(), hud().currency->worldRect().center()};
  });
  driver.Run(20);
  world.screen().height = 2400;
  driver.Run(120);
  ASSERT_EQ(landed.size(), 2u) << "the coins landed";
  EXPECT_NEAR(landed[1].y - iconBefore.y, 2400 - 1920, 1) << "the icon hangs from the new top";
  EXPECT_NEAR(landed[0].x, landed[1].x, 0.01f);
  EXPECT_NEAR(landed[0].y, landed[1].y, 0.01f);
  ui().FillProgress(1);
  const Vector3 marker = hud().pointProgress->transform().position();
  EXPECT_NEAR(marker.x, hud().pointEnd->transform().position().x, 1e-3f);
  EXPECT_NEAR(marker.y, hud().pointEnd->transform().position().y, 1e-3f);
}

TEST_F(HudTest, TheMarkerTravelsAlongXAndPastTheEndWaitsAtTheBarsEnd) {
  StartPlaying();
  const Vector3 start = hud().pointStart->transform().position();
  const Vector3 end = hud().pointEnd->transform().position();
  ui().FillProgress(0.25f);
  EXPECT_NEAR(hud().pointProgress->transform().position().x, start.x + 0.25f * (end.x - start.x), 1e-3f);
  // Progress passes 1 when the clock runs on after the last note; both the fill and the marker
  // must stop at the end.
  ui().FillProgress(1.05f);
  EXPECT_FLOAT_EQ(hud().fillProgress->fillAmount(), 1);
  const Vector3 marker = hud().pointProgress->transform().position();
  EXPECT_NEAR(marker.x, end.x, 1e-3f) << "not beyond the bar, onto the score";
  EXPECT_FLOAT_EQ(marker.y, start.y);
}

// The last star caps the bar, where the marker comes to rest: neither the bar's rounded
// end nor the marker ever stands on it (the empty star would show them through), the
// marker going before it would reach the star and coming back when the bar starts again.
// The other stars stand where the fill is when they are won.
TEST_F(HudTest, NeitherTheBarsEndNorTheMarkerStandsOnTheLastStar) {
  StartPlaying();
  const auto rectOf = [this](const char* name) { return world.Find(name)->GetComponent<RectTransform>()->worldRect(); };
  const Rect lastStar = rectOf("StarSlot2");
  const Rect bar = rectOf("ProgressBar");
  EXPECT_LE(bar.max().x, lastStar.x + 1) << "the bar's end lies under the last star";
  const Rect fill = hud().fillProgress->GetComponent<RectTransform>()->worldRect();
  for (const auto& [slot, third] : {std::pair{"StarSlot0", 1.0f / 3}, std::pair{"StarSlot1", 2.0f / 3}})
    EXPECT_NEAR(rectOf(slot).center().x, fill.x + fill.width * third, 5) << slot;
  const auto* marker = hud().pointProgress->GetComponent<RectTransform>();
  bool hidden = false;
  for (int percent = 0; percent <= 120; ++percent) {
    ui().FillProgress(static_cast<float>(percent) / 100);
    const Rect common = marker->worldRect().Intersect(lastStar);
    const bool shown = hud().pointProgress->activeSelf();
    EXPECT_TRUE(!shown || common.width <= 0 || common.height <= 0) << "on the last star at " << percent << " %";
    EXPECT_TRUE(shown || percent >= 80) << "gone at " << percent << " %";
    hidden = hidden || !shown;
  }
  EXPECT_TRUE(hidden);
  ui().FillProgress(0);
  EXPECT_TRUE(hud().pointProgress->activeSelf());
}

TEST_F(HudTest, TheIntroIsShownOnTheFirstLevelOfAnInstallOnly) {
  (void)prefs.DeleteKey(StringUtility::TutorialIntro);
  SetChart(Evenly(10, 20, 60));
  Load(Mode::Slash);
  TapOn(*ui().tapPanel);
  ASSERT_TRUE(hud().blackTutorial->activeSelf());
  // Closing the intro starts play and records it as seen. The preferences outlive the scene, so
  // the second load goes straight from the tap into play.
  hud().HideIntro();
  EXPECT_TRUE(level().isPlaying);

  Load(Mode::Slash);
  TapOn(*ui().tapPanel);
  EXPECT_FALSE(hud().blackTutorial->activeSelf());
  EXPECT_TRUE(level().isPlaying);
}

}  // namespace
}  // namespace trilane
