// Every coin purchase, killed right after each write it makes to the preference store: the
// next start must find the wallet and what was bought both as they were before the tap or
// both as they are after it. Coins gone with nothing bought, or a thing bought for free,
// is a fault at any of those moments.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/desktop/DesktopPlatform.h"
#include "tests/fakes/FakeHttpLoader.h"
#include "content/FileDownloadManager.h"
#include "content/GlobalData.h"
#include "content/SongGameManager.h"
#include "core/ConstraintsProperty.h"
#include "core/Facilities.h"
#include "core/StringUtility.h"
#include "economy/ResultPanel.h"
#include "economy/ShopEffectPanel.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "backends/null/NullAudioDevice.h"
#include "engine/World.h"
#include "gameplay/GameController.h"
#include "gameplay/UIController.h"
#include "menus/HomePanel.h"
#include "menus/SongItemControl.h"
#include "platform/PreferenceStore.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelScenes.h"
#include "tests/crash/KillAtRandom.h"
#include "tests/crash/KillingPreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace trilane::crash {
namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60;
constexpr int kNewWallet = 250;
constexpr int kFrost = 2;  // the effects shop's 200-coin effect
constexpr int kGoldPrice = 120;
constexpr char kGold[] = "Gold.mp3";
// The played song, an open one, then one sold for coins: the home list shows the upload
// row, then these; the result screen suggests the coin song.
constexpr char kCatalogue[] =
    R"({"songs":[{"path":"Played.mp3","name":"Played","type":"Open","currency":0,"theme":1},)"
    R"({"path":"Gold.mp3","name":"Gold","type":"Currency","currency":120,"theme":2}]})";

void Frames(World& world, int count) {
  for (int i = 0; i < count; ++i) world.Step(kFrame);
}

// The catalogue and the downloader, as the loading scene leaves them.
void BuildServices(World& world) {
  BuildGlobalData(world);
  auto* songs = world.CreateObject("SongGameManager")->AddComponent<SongGameManager>();
  songs->officialCatalogue = kCatalogue;
  world.DontDestroyOnLoad(songs->gameObject());
  world.DontDestroyOnLoad(world.CreateObject("FileDownloadManager")->AddComponent<FileDownloadManager>()->gameObject());
}

void OpenHome(World& world) {
  world.screen().width = 1080;
  world.screen().height = 1920;
  world.Build([&] {
    BuildServices(world);
    BuildHomeScene(world);
  });
  SongGameManager::instance->GetSongList({});
  Frames(world, 3);
}

void OpenEffectsShopAtFrost(World& world) {
  OpenHome(world);
  HomePanel::instance->OnClickShowShopEffect();
  Frames(world, 30);
  ShopEffectPanel::instance->SetChoseEff(kFrost);
}

void BuyFrost(World& /*world*/) { ShopEffectPanel::instance->OnBtnBuyByCurrency(); }

void BuyGoldInItsRow(World& world) {
  world.Find("Cell 2")->GetComponent<SongItemControl>()->OnBtnCurrency();
}

// A level of the played song ended on its result screen, the suggestions shown.
void OpenResultOfPlayed(World& world) {
  world.Build([&] { BuildServices(world); });
  SongGameManager::instance->GetSongList({});
  for (const char* seen : {StringUtility::TutorialSlash, StringUtility::TutorialIntro}) (void)Prefs().SetInt(seen, 1);
  ConstraintsProperty::CurrentSong = SongGameManager::instance->GetSongFollowPath("Played.mp3");
  auto chart = std::make_shared<std::vector<NoteData>>();
  for (int i = 0; i < 30; ++i) chart->push_back(NoteData{.timeAppear = 2.0f + static_cast<float>(i)});
  ConstraintsProperty::CurrentNote = chart;
  ConstraintsProperty::isSlashGame = true;
  RegisterLevelScenes(world.scenes());
  world.scenes().LoadScene(kSceneGamePlaySlash);
  Frames(world, 2);
  GameController::instance->totalStarGet = 1;
  UIController::instance->ShowResult();
  Frames(world, 120);
}

void BuyGoldSuggested(World& /*world*/) { ResultPanel::instance->OnBtnNextSongCurrency(0); }

bool FrostOwned(const PreferenceStore& prefs) {
  return prefs.GetInt(StringUtility::PlayerPerfabsKeyEffect + std::to_string(kFrost), 0) == 1;
}

bool GoldOpen(const PreferenceStore& prefs) {
  return prefs.GetString(std::string(StringUtility::PlayerPerfabsSongType) + kGold) == StringUtility::TypeSongOpen;
}

struct Purchase {
  const char* name;
  void (*open)(World&);  // the screen, built before the kill switch is armed
  void (*buy)(World&);   // the player's tap
  int price;
  bool (*bought)(const PreferenceStore&);
};

const Purchase kPurchases[] = {
    {"EffectsShop", OpenEffectsShopAtFrost, BuyFrost, 200, FrostOwned},
    {"SongRow", OpenHome, BuyGoldInItsRow, kGoldPrice, GoldOpen},
    {"SuggestedSong", OpenResultOfPlayed, BuyGoldSuggested, kGoldPrice, GoldOpen},
};

void PrintTo(const Purchase& purchase, std::ostream* out) { *out << purchase.name; }

// The game's own storage over the folder, with the kill switch on its preferences, a
// content server that has nothing and a silent sound card.
class Game {
 public:
  explicit Game(const std::string& folder) {
    DesktopOptions options;
    options.dataDir = folder;
    desktop_ = DesktopPlatform::Create(options).value();
    Platform platform = GetPlatform();
    desktop_->InstallInto(platform);
    killing_ = std::make_unique<KillingPreferenceStore>(*platform.prefs);
    platform.prefs = killing_.get();
    platform.loader = &loader_;
    platform.audio = &audio_;
    installed_ = std::make_unique<ScopedPlatform>(platform);
  }
  [[nodiscard]] KillingPreferenceStore& prefs() const { return *killing_; }

 private:
  std::unique_ptr<DesktopPlatform> desktop_;
  std::unique_ptr<KillingPreferenceStore> killing_;
  FakeHttpLoader loader_;
  NullAudioDevice audio_;
  std::unique_ptr<ScopedPlatform> installed_;
};

struct Stored {
  int wallet;
  bool bought;
};

class PurchaseKillTest : public ::testing::TestWithParam<Purchase> {
 protected:
  test_support::TempFolder folder;

  // In the child: the screen, then the tap with the process killed right after write
  // `write` of it. Frames after the tap let whatever the purchase leads to run.
  [[nodiscard]] bool BuyKilledAfter(int write) const {
    ScopedLogCapture quiet;
    const Game game(folder.path());
    World world;
    GetParam().open(world);
    game.prefs().KillAfterWrite(write);
    GetParam().buy(world);
    Frames(world, 5);
    return true;
  }

  // What the next start reads.
  [[nodiscard]] Stored Read() const {
    ScopedLogCapture quiet;
    const Game game(folder.path());
    return {game.prefs().GetInt(StringUtility::PlayerPerfabsKeyCurrency, kNewWallet), GetParam().bought(game.prefs())};
  }

  void ForgetThePlayer() const {
    for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove_all(entry.path());
  }
};

TEST_P(PurchaseKillTest, AKillAfterAnyWriteLeavesTheCoinsAndThePurchaseTogether) {
  const Purchase& purchase = GetParam();
  int before = 0;
  int after = 0;
  bool finished = false;
  for (int write = 1; write <= 40 && !finished; ++write) {
    ForgetThePlayer();
    const KillAtRandom::Outcome outcome = KillAtRandom::RunToItsEnd([&] { return BuyKilledAfter(write); });
    ASSERT_FALSE(outcome.failed) << "the purchase failed on its own";
    finished = !outcome.killed;
    const Stored stored = Read();
    SCOPED_TRACE(std::string(finished ? "not killed" : "killed after write ") + std::to_string(write));
    if (stored.bought) {
      EXPECT_EQ(stored.wallet, kNewWallet - purchase.price) << "bought, but the price is not taken";
      ++after;
    } else {
      EXPECT_EQ(stored.wallet, kNewWallet) << "the coins are gone and nothing was bought";
      ++before;
    }
    if (finished) {
      EXPECT_TRUE(stored.bought) << "a purchase that ran to its end bought nothing";
    }
  }
  EXPECT_TRUE(finished) << "the purchase still writes after 40 writes";
  // Kills that left the purchase undone and kills that left it done: they straddle it.
  EXPECT_GT(before, 0);
  EXPECT_GT(after, 1);
}

INSTANTIATE_TEST_SUITE_P(Purchases, PurchaseKillTest, ::testing::ValuesIn(kPurchases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trilane::crash
