/*
 * Tests of the screen that closes an attempt: what it shows, what it pays, what it stores and
 * where its buttons lead. The tests open a level on the simulated ad network, end the attempt with
 * chosen totals, let SeeResult wait out the reveal and close any interstitial, then read the
 * wallet, the preferences and the objects on screen. Catalogue songs and stored records are put in
 * place before Open, while changes to the current song's path come after it, because Open sets
 * that path itself. The current song and the difficulty are static state shared with the game
 * code.
 */
#include <gtest/gtest.h>

#include "content/SongGameManager.h"
#include "core/StringUtility.h"
#include "economy/TopBarController.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "menus/ChoseTypePanel.h"
#include "menus/NotifyPanel.h"
#include "tests/levelend/LevelEndFixture.h"

namespace trilane {
namespace {

class ResultPanelTest : public LevelEndFixture {
 protected:
  // Tests compare this with a reading taken before the attempt ends, so they hold whatever balance
  // the wallet starts with.
  [[nodiscard]] int Wallet() const { return ConstraintsProperty::GetCurrency(); }
};

TEST_F(ResultPanelTest, AWinLandsTheStarsOneAfterAnotherAndPaysTheCoinsIntoTheWallet) {
  Open(Mode::Slash);
  const int before = Wallet();
  EndWith(3, 40, 7);
  ASSERT_TRUE(ResultShown());
  EXPECT_EQ(result().bgResult->sprite, "result-win");
  // Read straight after ShowResult with no frame run in between, so the reveal has not begun. One
  // frame later the first star is up alone, and a tenth of a second after that the second has
  // joined it.
  EXPECT_FALSE(result().stars[0]->gameObject().activeSelf()) << "the stars wait one frame";
  driver.Run(1);
  EXPECT_TRUE(result().stars[0]->gameObject().activeSelf());
  EXPECT_FALSE(result().stars[1]->gameObject().activeSelf());
  Seconds(0.1f);
  EXPECT_TRUE(result().stars[1]->gameObject().activeSelf());
  SeeResult();
  EXPECT_EQ(TextOf("ResultPanel/Score"), "40");
  EXPECT_EQ(TextOf("ResultPanel/BestScore/Value"), "40");
  // The best score is stored under the song's name, "Test Song", while the star key is built from
  // the song's path.
  EXPECT_EQ(prefs.GetInt(std::string(StringUtility::PlayerPerfabsKeyBestScore) + "Test Song", 0), 40);
  EXPECT_EQ(ConstraintsProperty::CurrentSong->GetStar(), 3);
  EXPECT_EQ(Wallet(), before + 7);
  EXPECT_EQ(TextOf("ResultPanel/Currency/Amount"), "7");
  EXPECT_EQ(TextOf("ResultPanel/TopBar/Wallet/Amount"), std::to_string(before + 7)) << "the wallet shown counts up";
  EXPECT_TRUE(Shown("ResultPanel/Currency/OnBtnXCurrency"));
  EXPECT_TRUE(Shown("ResultPanel/Buttons/DoReplay"));
}

TEST_F(ResultPanelTest, ALossShowsTheLosePictureAndOnlyTheStarsEarned) {
  Open(Mode::Archer);
  // Play has to begin first: the shoot buttons come with it, as the end of this test shows, so
  // finding them hidden under the result means the result hid them.
  TapToStart();
  EndWith(1, 12, 0);
  SeeResult();
  EXPECT_FALSE(ui().tapInGamePanel->activeSelf()) << "the shoot buttons make way for the result's";
  EXPECT_EQ(result().bgResult->sprite, "result-lose");
  EXPECT_EQ(result().stars[0]->sprite, "star-silver");
  EXPECT_TRUE(result().stars[0]->gameObject().activeSelf());
  EXPECT_FALSE(result().stars[1]->gameObject().activeSelf());
  // The button depends on the coins: this attempt earned 0, whereas the win above with 7 coins
  // shows it.
  EXPECT_FALSE(Shown("ResultPanel/Currency/OnBtnXCurrency")) << "nothing to double";
  Tap("ResultPanel/DoReplay");
  TapToStart();
  EXPECT_TRUE(ui().tapInGamePanel->activeSelf()) << "and come back with play";
  EXPECT_TRUE(Shown("InGamePanel"));
}

// The HUD stays through the end of an attempt: behind the result with what the attempt
// earned, and behind a replay's "TAP TO START" with the new attempt's nothing yet.
TEST_F(ResultPanelTest, TheHudStaysBehindTheResultAndBehindAReplaysTapToStart) {
  Open(Mode::Slash);
  TapToStart();
  ASSERT_TRUE(RunUntilClock(1));
  // The star, the points and the lost heart come through the calls play makes, not through
  // EndWith, which writes totals straight into the level. That way the HUD has been told of each
  // change: three points give "3", and three hearts less one leave Heart0 and Heart1.
  level().AddStar();
  for (int i = 0; i < 3; ++i) ui().IncreaseScore(1);
  level().MinusHeart();
  level().CompleteLevel();
  SeeResult();
  ASSERT_TRUE(ResultShown());
  for (const char* shown : {"InGamePanel/Heart0", "InGamePanel/Heart1", "InGamePanel/Star0", "InGamePanel/ProgressBar",
                            "InGamePanel/CurrencyIcon", "InGamePanel/CurrencyText", "InGamePanel/ScoreText"})
    EXPECT_TRUE(Shown(shown)) << shown << " behind the result";
  EXPECT_FALSE(Shown("InGamePanel/Heart2")) << "the heart lost stays lost";
  EXPECT_EQ(TextOf("InGamePanel/ScoreText"), "3");
  // Tap only needs the button to be active, which it is behind the result. The tap is sent at its
  // place on screen, so what lies on top decides who gets it.
  Tap("InGamePanel/PauseButton");
  EXPECT_FALSE(ui().pausePanel->activeSelf()) << "the result takes the tap on the HUD's pause button";

  Tap("ResultPanel/DoReplay");
  ASSERT_TRUE(ui().tapPanel->activeSelf());
  for (const char* shown : {"InGamePanel/Heart0", "InGamePanel/Heart1", "InGamePanel/Heart2", "InGamePanel/ScoreText",
                            "InGamePanel/CurrencyText"})
    EXPECT_TRUE(Shown(shown)) << shown << " behind the replay's TAP TO START";
  // The new attempt starts from nothing: the star is gone, the score is 0 and the third heart is
  // back.
  EXPECT_FALSE(Shown("InGamePanel/Star0"));
  EXPECT_EQ(TextOf("InGamePanel/ScoreText"), "0");
  TapToStart();
  EXPECT_TRUE(level().isPlaying) << "the tap in the middle starts the new attempt";
}

struct BestScoreCase {
  // 0 stands for no record at all: the test then writes no key.
  int stored;
  int score;
  bool lineShown;
  // The best expected on screen and in the store afterwards. It goes unused when both stored and
  // score are 0, since no key is expected then.
  int bestAfter;
};

// The fixture already brings in the googletest base class, so the parameter comes from
// WithParamInterface. TestWithParam would add a second Test base.
class BestScore : public ResultPanelTest, public ::testing::WithParamInterface<BestScoreCase> {};

TEST_P(BestScore, IsKeptAndShownOnlyWhenThereIsOne) {
  const BestScoreCase c = GetParam();
  const std::string key = std::string(StringUtility::PlayerPerfabsKeyBestScore) + "Test Song";
  if (c.stored > 0) (void)prefs.SetInt(key, c.stored);
  Open(Mode::Slash);
  EndWith(0, c.score, 0);
  SeeResult();
  EXPECT_EQ(Shown("ResultPanel/BestScore"), c.lineShown);
  // The default of -1 tells a missing key from a stored 0. With {0, 0} the key must be missing, so
  // -1 is expected; {20, 12} keeps 20 and {20, 25} stores 25.
  EXPECT_EQ(prefs.GetInt(key, -1), c.stored == 0 && c.score == 0 ? -1 : c.bestAfter) << "a score of 0 stores nothing";
  if (c.lineShown) {
    EXPECT_EQ(TextOf("ResultPanel/BestScore/Value"), std::to_string(c.bestAfter));
  }
  EXPECT_EQ(TextOf("ResultPanel/Score"), std::to_string(c.score));
}

INSTANTIATE_TEST_SUITE_P(Cases, BestScore,
                         ::testing::Values(BestScoreCase{0, 0, false, 0}, BestScoreCase{20, 12, true, 20},
                                           BestScoreCase{20, 25, true, 25}));

// A chart played on its own (trilane --chart) has no song of the list behind it: its stars
// and best score would go under keys no screen reads ("Star" alone), so none are kept; its
// coins are the player's all the same.
TEST_F(ResultPanelTest, AChartPlayedOnItsOwnKeepsNoStarsNorBestScoreButPaysItsCoins) {
  Open(Mode::Slash);
  // Cleared after Open, which gives the song a path. The name stays "Test Song", so a best score
  // saved by mistake would be found under that key below.
  ConstraintsProperty::CurrentSong->path.clear();
  const int before = Wallet();
  EndWith(2, 30, 5);
  SeeResult();
  EXPECT_FALSE(prefs.HasKey(StringUtility::PlayerPerfabsStar));
  EXPECT_FALSE(prefs.HasKey(std::string(StringUtility::PlayerPerfabsKeyBestScore) + "Test Song"));
  EXPECT_FALSE(Shown("ResultPanel/BestScore"));
  EXPECT_EQ(TextOf("ResultPanel/Score"), "30");
  EXPECT_EQ(Wallet(), before + 5);
}

// Each difficulty keeps its own stars and best score; the other's stay as they were.
class DifficultyRecords : public ResultPanelTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The flag is static and outlives the test, so without this an Easy case would leave later tests
  // in the same process on Easy.
  void TearDown() override { ConstraintsProperty::isEasyGame = false; }
};

// Easy puts "Easy" between the prefix and the song, as in "StarEasytest.mp3"; Normal adds nothing,
// giving "Startest.mp3". The other difficulty is seeded with 90 points and 1 star, values this
// attempt's 30 and 2 cannot be mistaken for. Since 90 beats 30, reading the wrong key would show
// 90 as the best.
TEST_P(DifficultyRecords, AreStoredAndShownUnderThePlayedDifficultysKeys) {
  const bool easy = GetParam();
  const std::string played = easy ? "Easy" : "";
  const std::string other = easy ? "" : "Easy";
  const std::string path = "test.mp3";
  (void)prefs.SetInt("PlayerBestScore" + other + "Test Song", 90);
  (void)prefs.SetInt("Star" + other + path, 1);
  Open(Mode::Slash);
  ConstraintsProperty::CurrentSong->path = path;
  ConstraintsProperty::isEasyGame = easy;
  EndWith(2, 30, 0);
  SeeResult();
  EXPECT_EQ(TextOf("ResultPanel/Difficulty"), easy ? "EASY" : "NORMAL");
  EXPECT_EQ(TextOf("ResultPanel/BestScore/Value"), "30") << "the other difficulty's best is not this one's";
  EXPECT_EQ(prefs.GetInt("PlayerBestScore" + played + "Test Song", 0), 30);
  EXPECT_EQ(prefs.GetInt("Star" + played + path, 0), 2);
  EXPECT_EQ(prefs.GetInt("PlayerBestScore" + other + "Test Song", 0), 90);
  EXPECT_EQ(prefs.GetInt("Star" + other + path, 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, DifficultyRecords, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Easy" : "Normal"; });

TEST_F(ResultPanelTest, ASecondResultInTheSameAttemptPaysNothingAndAReplayStartsANewAttempt) {
  Open(Mode::Slash);
  const int before = Wallet();
  EndWith(0, 5, 9);
  SeeResult();
  // The same totals are shown again without a replay between, so the 9 coins must not be paid
  // twice. After the replay a new attempt pays its 4, which makes 13.
  EndWith(0, 5, 9);
  SeeResult();
  EXPECT_EQ(Wallet(), before + 9);
  Tap("ResultPanel/Buttons/DoReplay");
  EXPECT_FALSE(ResultShown());
  EXPECT_TRUE(ui().tapPanel->activeSelf()) << "the level waits for a tap";
  EndWith(0, 5, 4);
  SeeResult();
  EXPECT_EQ(Wallet(), before + 13);
}

TEST_F(ResultPanelTest, DoublingForAWatchedVideoPaysTheSameAgainOnce) {
  Open(Mode::Slash);
  const int before = Wallet();
  EndWith(3, 30, 7);
  SeeResult();
  // Had the doubling read the level's total again, the wallet would gain 107 instead of 14.
  level().totalCurrencyInGame = 100;  // what the panel showed is what doubles
  Tap("ResultPanel/Currency/OnBtnXCurrency");
  ASSERT_TRUE(Shown("AdCard/Close"));
  EXPECT_TRUE(CoverShown());
  // Long enough for the video to count as watched. The next test closes it after 2 seconds and
  // gets nothing.
  Seconds(5.1f);
  Tap("AdCard/Close");
  driver.Run(4);
  EXPECT_EQ(Wallet(), before + 14);
  // The wallet is right already, but the amount on screen counts up from 7 to 14 and needs a
  // moment to arrive.
  Seconds(0.3f);
  EXPECT_EQ(TextOf("ResultPanel/Currency/Amount"), "14");
  EXPECT_FALSE(Shown("ResultPanel/Currency/OnBtnXCurrency"));
  EXPECT_FALSE(CoverShown());
  // Showing the result again must not bring the button back, or the same attempt could be doubled
  // twice.
  EndWith(3, 30, 7);
  SeeResult();
  EXPECT_FALSE(Shown("ResultPanel/Currency/OnBtnXCurrency")) << "the attempt was doubled already";
  EXPECT_EQ(Wallet(), before + 14);
}

TEST_F(ResultPanelTest, AVideoClosedEarlyDoublesNothingAndTheButtonStays) {
  Open(Mode::Slash);
  const int before = Wallet();
  EndWith(3, 30, 7);
  SeeResult();
  Tap("ResultPanel/Currency/OnBtnXCurrency");
  Seconds(2);
  Tap("AdCard/Close");
  driver.Run(4);
  EXPECT_EQ(Wallet(), before + 7);
  EXPECT_TRUE(Shown("ResultPanel/Currency/OnBtnXCurrency"));
  EXPECT_FALSE(CoverShown()) << "the next tap reaches the game";
  // The replay button answers only if nothing is left lying over the result, so this tap checks
  // the cover in practice.
  Tap("ResultPanel/Buttons/DoReplay");
  EXPECT_FALSE(ResultShown());
}

TEST_F(ResultPanelTest, WithNoVideoAtAllDoublingIsANotice) {
  Open(Mode::Slash, AdFill::Never);
  const int before = Wallet();
  EndWith(3, 30, 7);
  // With nothing to fill, no interstitial appears, and SeeResult skips the closing tap.
  SeeResult();
  Tap("ResultPanel/Currency/OnBtnXCurrency");
  EXPECT_EQ(NotifyPanel::instance->textContent->text, StringUtility::NotifyAds);
  EXPECT_EQ(Wallet(), before + 7);
  EXPECT_FALSE(CoverShown());
}

TEST_F(ResultPanelTest, AnInterstitialInTheVideosPlacePaysWhenItCloses) {
  Open(Mode::Slash, AdFill::Interstitial);
  const int before = Wallet();
  EndWith(3, 30, 7);
  SeeResult();
  // The result screen has just used up the loaded interstitial. Without these frames there would
  // be none to stand in for the video.
  driver.Run(SimulatedAdNetwork::kLoadFrames + 1);  // the next interstitial is in
  Tap("ResultPanel/Currency/OnBtnXCurrency");
  EXPECT_TRUE(log->Contains("[ADS] Reward not available, show Interstitial instead"));
  // Closed at once and still paid: an interstitial has no watching time to complete, unlike a
  // rewarded video.
  Tap("AdCard/Close");
  driver.Run(4);
  EXPECT_EQ(Wallet(), before + 14);
  EXPECT_FALSE(CoverShown());
}

TEST_F(ResultPanelTest, LeavingHomeShowsTheHomeScene) {
  Open(Mode::Slash);
  EndWith(0, 1, 0);
  SeeResult();
  // The key leads out of the level to the placeholder home scene, whose marker object is created
  // only when that scene is built.
  Key("h");
  EXPECT_TRUE(RunUntil([&] { return world.Find(kHomeMarker) != nullptr; }, 2));
}

// The catalogue the suggestions come from: official songs with these unlock types, in
// catalogue order; the song just played is "Played".
struct SuggestionCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> catalogue;  // path, type
  // Expected paths in slot order. Fewer than two means the slots left over must be hidden.
  std::vector<const char*> suggested;
};

// Each case fills its own catalogue, so the order of its songs is part of what is tested.
class Suggestions : public ResultPanelTest, public ::testing::WithParamInterface<SuggestionCase> {};

TEST_P(Suggestions, FollowTheUnlockTypesAndHideAnEmptySlot) {
  const SuggestionCase& c = GetParam();
  GameObject* holder = world.CreateObject("SongGameManager");
  auto* catalogue = holder->AddComponent<SongGameManager>();
  for (const auto& [path, type] : c.catalogue) {
    auto song = std::make_shared<ItemGame>();
    song->path = path;
    // The name repeats the path, so the text shown in a slot can be compared with the expected
    // path directly.
    song->name = path;
    song->type = type;
    song->currency = 100;
    song->theme = 3;
    catalogue->songOfficeSong.Add(song);
  }
  Open(Mode::Slash);
  // Set after Open, which would overwrite it. This is how the cases listing a "Played" song make
  // it the one just finished, which must not be suggested.
  ConstraintsProperty::CurrentSong->path = "Played";
  EndWith(0, 1, 0);
  SeeResult();
  std::vector<std::string> suggested;
  for (const auto& song : result().songSuggest()) suggested.push_back(song->path);
  const std::vector<std::string> expected(c.suggested.begin(), c.suggested.end());
  // The list may hold more songs than the two slots show, so only its first two are compared. The
  // min keeps the range inside a list of one or none.
  EXPECT_EQ(std::vector(suggested.begin(), suggested.begin() + std::min<size_t>(2, suggested.size())), expected);
  EXPECT_EQ(Shown("ResultPanel/Song1"), !expected.empty());
  EXPECT_EQ(Shown("ResultPanel/Song2"), expected.size() == 2) << "an empty slot stays hidden";
  if (!expected.empty()) {
    EXPECT_EQ(TextOf("ResultPanel/Song1/Name"), expected[0]);
  }
}

constexpr const char* kVideo = StringUtility::TypeSongVideo;
constexpr const char* kCoin = StringUtility::TypeSongCurrency;
constexpr const char* kOpen = StringUtility::TypeSongOpen;

// Video songs come first, then coin songs, then open ones. In the second case c1 stands before v1
// in the catalogue, yet v1 takes the first slot and c1 the second, leaving c2 out. In the first
// case two video songs fill both slots, so a, c1 and v3 are passed over.
INSTANTIATE_TEST_SUITE_P(
    Cases, Suggestions,
    ::testing::Values(
        SuggestionCase{"TwoVideoSongsWinWhateverElse",
                       {{"a", kOpen}, {"v1", kVideo}, {"c1", kCoin}, {"v2", kVideo}, {"v3", kVideo}},
                       {"v1", "v2"}},
        SuggestionCase{"OneVideoSongThenTheFirstCoinSong", {{"c1", kCoin}, {"v1", kVideo}, {"c2", kCoin}}, {"v1", "c1"}},
        SuggestionCase{"OpenSongsOtherThanThePlayedOne", {{"Played", kOpen}, {"o1", kOpen}, {"o2", kOpen}}, {"o1", "o2"}},
        SuggestionCase{"OnlyOneOtherSong", {{"Played", kOpen}, {"o1", kOpen}}, {"o1"}},
        SuggestionCase{"NothingToSuggest", {{"Played", kOpen}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultPanelTest, AVideoUnlocksASuggestedSongAndOpensTheModeChoice) {
  auto* catalogue = world.CreateObject("SongGameManager")->AddComponent<SongGameManager>();
  auto song = std::make_shared<ItemGame>();
  song->path = "Video.mp3";
  song->name = "Video";
  song->type = StringUtility::TypeSongVideo;
  catalogue->songOfficeSong.Add(song);
  Open(Mode::Archer);
  EndWith(0, 1, 0);
  SeeResult();
  Tap("ResultPanel/Song1/OnBtnNextSongVideo");
  Seconds(2);
  Tap("AdCard/Close");
  driver.Run(4);
  EXPECT_EQ(song->type, StringUtility::TypeSongVideo) << "a video closed early unlocks nothing";
  EXPECT_FALSE(ChoseTypePanel::instance->gameObject().activeSelf());
  // The video closed early is spent, so the network needs time to load another before the second
  // try.
  driver.Run(SimulatedAdNetwork::kLoadFrames + 1);
  Tap("ResultPanel/Song1/OnBtnNextSongVideo");
  Seconds(5.1f);
  Tap("AdCard/Close");
  driver.Run(4);
  EXPECT_EQ(song->type, StringUtility::TypeSongOpen);
  EXPECT_TRUE(Shown("ResultPanel/Song1/OnBtnNextSongOpen"));
  EXPECT_FALSE(Shown("ResultPanel/Song1/OnBtnNextSongVideo"));
  EXPECT_TRUE(ChoseTypePanel::instance->gameObject().activeSelf());
  EXPECT_TRUE(ResultShown()) << "the result stays up under the mode choice";
  EXPECT_FALSE(CoverShown());
}

TEST_F(ResultPanelTest, ANewCountOnATextStopsTheEarlierOne) {
  Open(Mode::Slash);
  EndWith(0, 0, 0);
  SeeResult();
  // Counts for 10 seconds, and the text is read after 3, so this count would still have 7 seconds
  // of writing left if the second call had not stopped it.
  result().ShowText(result().textCurrency, 0, 1000, 10);
  Seconds(1);
  result().ShowText(result().textCurrency, 5, 9, 0.25f);
  Seconds(2);
  EXPECT_EQ(result().textCurrency->text, "9") << "the long count no longer writes over the new one";
}

TEST_F(ResultPanelTest, ACoinSongPricedAtTheWholeWalletUnlocksAndOpensTheModeChoice) {
  GameObject* holder = world.CreateObject("SongGameManager");
  auto* catalogue = holder->AddComponent<SongGameManager>();
  auto song = std::make_shared<ItemGame>();
  song->path = "Coins.mp3";
  song->name = "Coins";
  song->type = StringUtility::TypeSongCurrency;
  // Exactly the whole balance, the edge at which a song can still be bought. The copy below costs
  // one coin more and must be refused.
  song->currency = ConstraintsProperty::GetCurrency();
  catalogue->songOfficeSong.Add(song);
  // A separate copy, so its new path and price leave the first song alone. With no video song in
  // the catalogue, the two coin songs take the slots in order: Coins in Song1, Pricey in Song2.
  auto pricey = std::make_shared<ItemGame>(*song);
  pricey->path = "Pricey.mp3";
  pricey->currency = song->currency + 1;
  catalogue->songOfficeSong.Add(pricey);
  Open(Mode::Slash);
  EndWith(0, 1, 0);
  SeeResult();
  Tap("ResultPanel/Song2/OnBtnNextSongCurrency");
  EXPECT_EQ(NotifyPanel::instance->textContent->text, StringUtility::NotifyCurrency);
  EXPECT_EQ(pricey->type, StringUtility::TypeSongCurrency);
  // Puts the notice away before the next tap, which is meant for the result screen beneath.
  NotifyPanel::instance->gameObject().SetActive(false);
  const int price = song->currency;
  Tap("ResultPanel/Song1/OnBtnNextSongCurrency");
  EXPECT_EQ(ConstraintsProperty::GetCurrency(), 0);
  EXPECT_EQ(price, song->currency);
  EXPECT_EQ(song->type, StringUtility::TypeSongOpen);
  EXPECT_TRUE(Shown("ResultPanel/Song1/OnBtnNextSongOpen"));
  EXPECT_TRUE(ChoseTypePanel::instance->gameObject().activeSelf());
  // Compares the pointers: the song bought must be the catalogue's own object, now current for the
  // mode choice, not a copy of it.
  EXPECT_EQ(ConstraintsProperty::CurrentSong, song);
  EXPECT_FALSE(TopBarController::instance->gameObject().activeSelf()) << "the mode choice hides the wallet";
}

}  // namespace
}  // namespace trilane
