// The home scene's screens on every shape of screen the game is laid out for.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backends/web/WebDataFolder.h"
#include "content/LoadingPanel.h"
#include "economy/CurrencyNewEff.h"
#include "economy/TopBarController.h"
#include "economy/ShopCurrencyPanel.h"
#include "economy/ShopEffectPanel.h"
#include "menus/ChoseTypePanel.h"
#include "menus/CofirmPanel.h"
#include "menus/NotifyPanel.h"
#include "menus/SongItemControl.h"
#include "engine/ui/InputGuard.h"
#include "engine/ui/RectTransform.h"
#include "services/AudioCalibrationPanel.h"
#include "services/SettingPanel.h"
#include "tests/support/HomeSceneFixture.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/ScreenSizes.h"

namespace trilane {
namespace {

using test_support::ScreenSize;

// Runs the home scene once for each entry of kScreenSizes; GetParam() is the size under test. Both
// tests apply the size to the world before OpenHome, then open panels and let simulated time pass.
// The first walks a table of open and close steps and has LayoutCheck list the faults of the
// topmost screen; the second follows a flying coin while the window height changes. The panels are
// shared instances in one scene, so a screen has to be closed before the next is measured.
class HomeOnEveryScreen : public HomeSceneFixture, public ::testing::WithParamInterface<ScreenSize> {};

TEST_P(HomeOnEveryScreen, EveryScreenIsWholeOnScreenAndClearOfTheInsets) {
  GetParam().ApplyTo(world);
  OpenHome(std::vector<Official>{{"Song1.mp3"}, {"Song2.mp3", "Video"}, {"Song3.mp3", "Currency", 300}});
  struct Shown {
    const char* name;
    std::function<void()> open;
    std::function<void()> close;
  };
  // The lambdas look up the panel instances when they run, not when the table is built, and close
  // has to undo open fully because the next entry starts from the same scene.
  const Shown screens[] = {
      {"the home screen", [] {}, [] {}},
      {"the effects shop", [&] { home().OnClickShowShopEffect(); }, [] { ShopEffectPanel::instance->OnBtnClose(); }},
      {"the coin shop", [&] { home().OnClickShowShopCurrency(); }, [] { ShopCurrencyPanel::instance->OnBtnClose(); }},
      {"the settings", [&] { home().OnClickShowSetting(); }, [] { SettingPanel::instance->Close(); }},
      {"the audio timing",
       [&] {
         // The timing panel is opened on top of the settings, so two panels are up; close takes
         // them down in the reverse order.
         home().OnClickShowSetting();
         AudioCalibrationPanel::instance->Show();
       },
       [] {
         AudioCalibrationPanel::instance->Close();
         SettingPanel::instance->Close();
       }},
      {"the mode choice", [&] { Row(1)->OnBtnPlay(); }, [] { ChoseTypePanel::instance->Close(); }},
      {"the music browser", [&] { home().ShowAddLocalSong(); }, [&] { home().loadLocalSong->SetActive(false); }},
      {"the loading bar",
       [] {
         LoadingPanel::instance->gameObject().SetActive(true);
         LoadingPanel::instance->ActiveTutoSword();
       },
       [] { LoadingPanel::instance->gameObject().SetActive(false); }},
      {"a question", [] { CofirmPanel::instance()->Show("Delete this song from the list?", [](bool) {}); },
       [] { CofirmPanel::instance()->OnButtonCancelClick(); }},
      {"a notice", [] { NotifyPanel::instance->ShowNotify("The download failed. Check the connection"); },
       [] { NotifyPanel::instance->Close(); }},
      {"the browser's storage full", [] { NotifyPanel::instance->ShowNotify(WebDataFolder::kStorageFullNotice); },
       [] { NotifyPanel::instance->Close(); }},
      {"the browser's storage refused", [] { NotifyPanel::instance->ShowNotify(WebDataFolder::kStorageRefusedNotice); },
       [] { NotifyPanel::instance->Close(); }},
  };
  test_support::LayoutCheck layout;
  for (const Shown& screen : screens) {
    screen.open();
    Seconds(InputGuard::kSeconds + 0.1f);  // cards have grown in
    // Comparing with an empty list makes a failure print the faults themselves, and EXPECT rather
    // than ASSERT lets the remaining screens be checked after one fails.
    EXPECT_EQ(layout.TopScreenFaults(world), std::vector<std::string>{}) << screen.name;
    screen.close();
    Frames(2);
  }
}

// Won free coins fly from the shop's card, in the middle, to the shop's wallet, hung from
// the top, on every screen; a window made taller on the way moves the wallet up, and the
// coins follow it there.
TEST_P(HomeOnEveryScreen, FreeCoinsLandOnTheShopsWalletAlsoWhenTheWindowIsResizedInFlight) {
  GetParam().ApplyTo(world);
  ads.rewardedAvailable = true;
  OpenHome(std::vector<Official>{{"Song1.mp3"}});
  home().OnClickShowShopCurrency();
  Seconds(InputGuard::kSeconds + 0.1f);
  ShopCurrencyPanel::instance->OnBtnBuyFree();
  Frames(1);
  FinishVideo();
  // Both are references to live transforms, not saved positions, so the final comparison reads
  // where the wallet stands after the resize.
  const RectTransform& wallet = *TopBarController::instance->subCurrency->Find("Coin")->GetComponent<RectTransform>();
  const RectTransform& last = *CurrencyNewEff::instance->EffectElements.back();
  ASSERT_TRUE(last.gameObject().activeSelf()) << "the coins fly";
  Frames(10);
  // The height changes ten frames into the flight, so coins that kept the target they took off
  // with would miss the wallet.
  world.screen().height += 300;
  Seconds(2);
  ASSERT_FALSE(last.gameObject().activeSelf()) << "the coins landed";
  // A landed coin is inactive but keeps its last position, which is what gets compared here.
  EXPECT_NEAR(last.worldRect().center().x, wallet.worldRect().center().x, 0.01f);
  EXPECT_NEAR(last.worldRect().center().y, wallet.worldRect().center().y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HomeOnEveryScreen, ::testing::ValuesIn(test_support::kScreenSizes),
                         test_support::ScreenSizeName);

}  // namespace
}  // namespace trilane
