// The end of a level as a player gets there: scripts for the scripted player, on a fresh
// data folder and a loopback content server. A first launch opens the tutorial song's
// level, which is the level these scripts play.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backends/store/SqlitePreferenceStore.h"
#include "backends/desktop/DesktopPlatform.h"
#include "content/LoadingSceneGame.h"
#include "core/ConstraintsProperty.h"
#include "core/StringUtility.h"
#include "tests/support/ScriptedGame.h"

namespace trilane {
namespace {

using test_support::ScriptedGame;
using test_support::ScriptRun;

// Wins the tutorial level with the bot and waits out the result's reveal.
constexpr char kWin[] = R"(until TapPanel 30
autoplay on
until ResultPanel 300
autoplay off
wait 2
expect ResultPanel/Star0
expect ResultPanel/Star1
expect ResultPanel/Star2
expect ResultPanel/StarsWin
)";

// Every result screen asks for an interstitial: with one to fill, the player closes it.
constexpr char kCloseInterstitial[] = R"(expect-text AdCard/Title Interstitial
tap AdCard/Close
gone AdCard 1
)";

// After an advertisement, nothing covers the game: the next tap reaches it.
constexpr char kNextTapReachesTheGame[] = R"(expect-not OverlayPanel
expect-not AdCard
tap ResultPanel/DoReplay
gone ResultPanel 1
expect TapPanel
)";

class LevelEndScripts : public ::testing::Test {
 protected:
  ScriptRun Play(const std::string& script, const std::string& ads = "always") {
    ScriptRun run = game.Run(script + "quit\n", {"--ads", ads});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    return run;
  }
  // What the player has in the data folder now.
  [[nodiscard]] int Pref(const std::string& key) const {
    auto store = SqlitePreferenceStore::Open(game.data() / DesktopPlatform::kPreferenceFileName);
    EXPECT_TRUE(store) << store.error();
    return store ? store.value()->GetInt(key, -1) : -1;
  }
  [[nodiscard]] int Wallet() const { return Pref(StringUtility::PlayerPerfabsKeyCurrency); }
  [[nodiscard]] int Best() const {
    return Pref(std::string(StringUtility::PlayerPerfabsKeyBestScore) + LoadingSceneGame::kTutorialSongName);
  }

  ScriptedGame game;
};

// The coins the tutorial level pays, as a player without ads sees them: the wallet was
// new (250) before.
int CoinsOfTheLevel() {
  ScriptedGame plain;
  const ScriptRun run = plain.Run(std::string(kWin) + "expect-not AdCard\nquit\n", {"--ads", "never"});
  EXPECT_EQ(run.exitCode, 0) << run.out;
  auto store = SqlitePreferenceStore::Open(plain.data() / DesktopPlatform::kPreferenceFileName);
  return store ? store.value()->GetInt(StringUtility::PlayerPerfabsKeyCurrency, 0) - ConstraintsProperty::CurrencyBase
               : -1;
}

TEST_F(LevelEndScripts, AWonLevelStoresItsBestAndPaysItsCoinsAndAVideoPaysThemAgain) {
  const int coins = CoinsOfTheLevel();
  ASSERT_GT(coins, 0);
  const ScriptRun run = Play(std::string(kWin) + kCloseInterstitial + R"(expect-text ResultPanel/Currency/Amount )" + std::to_string(coins) + R"(
tap ResultPanel/OnBtnXCurrency
until AdCard 1
expect-text AdCard/Title "Rewarded video"
wait 5.2
tap AdCard/Close
gone AdCard 1
wait 0.5
expect-not ResultPanel/OnBtnXCurrency
expect-text ResultPanel/Currency/Amount )" + std::to_string(2 * coins) + "\n" + kNextTapReachesTheGame);
  EXPECT_EQ(Wallet(), ConstraintsProperty::CurrencyBase + 2 * coins);
  EXPECT_GT(Best(), 0);
  EXPECT_EQ(Pref(std::string(StringUtility::PlayerPerfabsStar) + "tutorial.mp3"), 3);
  EXPECT_NE(run.log.find("[ADS] OnRewardedCompleted"), std::string::npos);
}

TEST_F(LevelEndScripts, WithoutAnyVideoDoublingIsANoticeAndPaysNothing) {
  Play(std::string(kWin) + R"(expect-not AdCard
tap ResultPanel/OnBtnXCurrency
expect-text NotifyPanel "Video close to early or error!"
tap NotifyPanel/Close
gone NotifyPanel 1
expect ResultPanel/OnBtnXCurrency
)" + kNextTapReachesTheGame, "never");
  EXPECT_EQ(Wallet(), ConstraintsProperty::CurrencyBase + CoinsOfTheLevel());
}

TEST_F(LevelEndScripts, AnInterstitialInTheVideosPlacePaysWhenItCloses) {
  const ScriptRun run = Play(std::string(kWin) + kCloseInterstitial + R"(wait 0.2
tap ResultPanel/OnBtnXCurrency
until AdCard 1
expect-text AdCard/Title Interstitial
tap AdCard/Close
gone AdCard 1
wait 0.5
expect-not ResultPanel/OnBtnXCurrency
)" + kNextTapReachesTheGame, "interstitial");
  EXPECT_NE(run.log.find("[ADS] Reward not available, show Interstitial instead"), std::string::npos);
  EXPECT_EQ(Wallet(), ConstraintsProperty::CurrencyBase + 2 * CoinsOfTheLevel());
}

TEST_F(LevelEndScripts, ALostLevelOffersAContinueForAVideoThenEndsOnTheResult) {
  const ScriptRun run = Play(R"(until TapPanel 30
autoplay miss 3
until ContinuePanel 200
expect-text ContinuePanel/Seconds 5
tap ContinuePanel/DoClickContinue
until AdCard 1
wait 5.2
tap AdCard/Close
gone ContinuePanel 1
expect-not OverlayPanel
expect InGamePanel/Heart0
expect InGamePanel/Heart1
expect InGamePanel/Heart2
until ContinuePanel 200
wait 1
tap ContinuePanel/DoClickContinue
wait 1
tap AdCard/Close
wait 0.5
expect ContinuePanel
expect-not OverlayPanel
expect-text ContinuePanel/Seconds 4
wait 2.2
expect-not ResultPanel
until ResultPanel 1.5
expect ResultPanel/StarsLose
)");
  EXPECT_NE(run.log.find("[I] Continue\n"), std::string::npos) << "the continue bought by the video is logged";
}

// The last heart goes while the player is tapping away: a tap that lands where CONTINUE
// appears, as the offer opens, buys nothing; once the offer is open the button works.
TEST_F(LevelEndScripts, ATapLandingAsTheContinueOfferOpensWatchesNoVideo) {
  Play(R"(until TapPanel 30
autoplay miss 3
until ContinuePanel 200
tap 540 1360
expect-not AdCard
expect ContinuePanel
tap ContinuePanel/DoClickContinue
until AdCard 1
)");
}

// The back key (Escape, a phone's back button) closes the interstitial over the result
// screen first, and the next press leaves the result screen for home as HOME does.
TEST_F(LevelEndScripts, TheBackKeyClosesTheAdvertisementThenGoesHomeFromTheResult) {
  Play(std::string(kWin) + R"(expect AdCard
key Escape
gone AdCard 1
wait 0.5
expect ResultPanel
key Escape
until HomePanel 30
expect-not ResultPanel
expect-not CofirmPanel
)");
  EXPECT_GT(Wallet(), ConstraintsProperty::CurrencyBase) << "the level's coins were paid before leaving";
}

TEST_F(LevelEndScripts, PauseResumesThroughThreeTwoOneAndHomeFromPausePaysNothing) {
  Play(R"(until TapPanel 30
autoplay on
wait 20
autoplay off
key Escape
expect PausePanel
wait 1
key Escape
gone PausePanel 1
expect-text ResumePanel/Seconds 3
wait 1
expect-text ResumePanel/Seconds 2
wait 1
expect-text ResumePanel/Seconds 1
gone ResumePanel 1.2
autoplay on
wait 2
key Escape
tap PausePanel/DoHome
until HomePanel 5
)");
  EXPECT_EQ(Wallet(), -1) << "the wallet was never written";
}

}  // namespace
}  // namespace trilane
