// The effects shop on a real home scene: highlighting previews on the home hero, the two
// ways to unlock, equipping, closing, and stored ids the catalogue does not have.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/ShopEffectPanel.h"
#include "engine/GameObject.h"
#include "engine/Visual.h"
#include "engine/ui/InputGuard.h"
#include "engine/ui/Text.h"
#include "menus/NotifyPanel.h"
#include "tests/support/HomeSceneFixture.h"
#include "tests/support/LayoutCheck.h"

namespace trilane {
namespace {

// The tests call the panel's button handlers directly and read back its public objects. An
// effect's id is its index in lists such as objChose, objActive and objLock, so the expected
// values below are plain lists of ids.
class EffectsShop : public HomeSceneFixture {
 protected:
  // Preferences or an equipped effect that a test needs must be stored before this call, because
  // it builds the home screen and opens the shop in one go.
  void OpenShop() {
    OpenHome(std::vector<Official>{{"Song1.mp3"}});
    home().OnClickShowShopEffect();
    Seconds(InputGuard::kSeconds);  // the shop has opened (its card grows in)
  }
  [[nodiscard]] ShopEffectPanel& shop() const { return *ShopEffectPanel::instance; }
  // Returns the indices of the objects whose own flag is on, in rising order. activeSelf ignores
  // parents, so a hidden panel above an object does not change the answer.
  [[nodiscard]] static std::vector<int> Shown(const std::vector<GameObject*>& objects) {
    std::vector<int> ids;
    for (size_t i = 0; i < objects.size(); ++i)
      if (objects[i]->activeSelf()) ids.push_back(static_cast<int>(i));
    return ids;
  }
  // The one action button on show: "select", "currency", "video" or "" (none).
  [[nodiscard]] std::string Action() const {
    // The names are joined, so two buttons on show at once would give "selectcurrency" and fail a
    // comparison with a single name.
    std::string shown;
    if (shop().btnSelect->activeSelf()) shown += "select";
    if (shop().btnCurrency->activeSelf()) shown += "currency";
    if (shop().btnVideo->activeSelf()) shown += "video";
    return shown;
  }
  // A closed box reads as "", so text left over from an earlier notice is not taken for a new one.
  [[nodiscard]] std::string Notice() const {
    const GameObject& box = NotifyPanel::instance->gameObject();
    return box.activeInHierarchy() ? NotifyPanel::instance->textContent->text : "";
  }
  // What the home hero wears: its sword's material and the glows shown on sword and bow.
  void ExpectHeroWears(int id, const std::string& material) const {
    // Sword and bow must each show exactly one glow; a glow left on from the effect highlighted
    // before would add a second id and fail.
    EXPECT_EQ(home().meshSword->material, material);
    EXPECT_EQ(Shown(home().effectSword), std::vector<int>{id});
    EXPECT_EQ(Shown(home().effectBow), std::vector<int>{id});
  }
};

TEST_F(EffectsShop, ANewPlayerSeesEffectZeroHighlightedAndEquipped) {
  OpenShop();
  EXPECT_FALSE(home().gameObject().activeSelf()) << "the shop hides the home panel";
  EXPECT_EQ(shop().currentId(), 0);
  EXPECT_EQ(Shown(shop().objChose), std::vector<int>{0});
  EXPECT_EQ(Shown(shop().objActive), std::vector<int>{0});
  EXPECT_EQ(Action(), "select");
  EXPECT_EQ(shop().txtSelect->text, "EQUIPPED");
  EXPECT_EQ(shop().txtName->text, "Steel");
  ExpectHeroWears(0, "steel");
  EXPECT_EQ(Shown(shop().objLock), (std::vector<int>{1, 2, 3, 4, 5})) << "every effect but the free one shows its lock";
}

TEST_F(EffectsShop, EveryLabelOfTheShopFitsWhateverIsHighlighted) {
  OpenShop();
  test_support::LayoutCheck layout;
  // Each highlight can change the name, the price and the button, so the layout is checked again
  // for every id, one frame after the change.
  for (int id = 0; id < static_cast<int>(shop().objChose.size()); ++id) {
    shop().OnBtnChose(id);
    Frames(1);
    EXPECT_EQ(layout.Faults(world), std::vector<std::string>{}) << "effect " << id;
  }
}

TEST_F(EffectsShop, HighlightingPreviewsOnTheHeroAndShowsTheWayToUnlock) {
  OpenShop();
  struct Case {
    int id;
    std::string action, material, price;
  };
  // One effect for each way to get it: a video, coins, and the free one. An empty price means the
  // price label is not checked. Ending on 0 also shows that the select button comes back after a
  // buy button.
  for (const Case& c : {Case{1, "video", "flame", ""}, Case{3, "currency", "spark", "300"}, Case{0, "select", "steel", ""}}) {
    shop().OnBtnChose(c.id);
    EXPECT_EQ(Action(), c.action) << c.id;
    ExpectHeroWears(c.id, c.material);
    EXPECT_EQ(Shown(shop().objChose), std::vector<int>{c.id});
    EXPECT_EQ(Shown(shop().objActive), std::vector<int>{0}) << "highlighting equips nothing";
    if (!c.price.empty()) {
      EXPECT_EQ(shop().txtCurrency->text, c.price);
    }
  }
  // Effect 0 was highlighted last, so the default is -1: a default of 0 could not tell a stored 0
  // from a missing key.
  EXPECT_EQ(prefs.GetInt("PlayerActiveEff", -1), -1) << "nor stores anything";
}

TEST_F(EffectsShop, ABuyTakesThePriceOnlyWhenTheWalletHoldsIt) {
  OpenShop();
  shop().OnBtnChose(3);  // 300, wallet 250
  shop().OnBtnBuyByCurrency();
  Frames(1);
  EXPECT_EQ(Notice(), "Enough currency!");
  // The default equals the starting wallet, so this holds whether the key is still missing or
  // holds 250.
  EXPECT_EQ(prefs.GetInt("PlayerCurrency", 250), 250);
  EXPECT_FALSE(prefs.HasKey("PlayerEff3"));
  EXPECT_EQ(Action(), "currency");

  NotifyPanel::instance->Close();
  shop().OnBtnChose(2);  // 200
  shop().OnBtnBuyByCurrency();
  Frames(1);
  // 250 - 200 leaves 50.
  EXPECT_EQ(prefs.GetInt("PlayerCurrency", 250), 50);
  EXPECT_EQ(prefs.GetInt("PlayerEff2", 0), 1);
  EXPECT_EQ(prefs.GetInt("PlayerActiveEff", 0), 2);
  EXPECT_EQ(Shown(shop().objActive), std::vector<int>{2}) << "a bought effect is equipped at once";
  EXPECT_EQ(Action(), "select") << "the select button replaces the currency button";
  EXPECT_EQ(shop().txtSelect->text, "EQUIPPED");
  // Effect 0 is owned but no longer worn, so the label turns to "EQUIP"; the select button itself
  // stays for any owned effect.
  shop().OnBtnChose(0);
  EXPECT_EQ(shop().txtSelect->text, "EQUIP");
  shop().OnBtnChose(2);
  EXPECT_FALSE(shop().objLock[2]->activeSelf());

  shop().OnBtnBuyByCurrency();  // a second press on the same effect
  EXPECT_EQ(prefs.GetInt("PlayerCurrency", 250), 50) << "nothing is bought twice";
}

TEST_F(EffectsShop, AVideoUnlocksTheEffectWhoseButtonWasTappedForGood) {
  ads.rewardedAvailable = true;
  OpenShop();
  shop().OnBtnChose(1);
  shop().OnBtnBuyByAds();
  // The highlight moves to 4 before the reward arrives, yet the unlock must go to 1, the effect
  // that was highlighted when the video was asked for.
  shop().OnBtnChose(4);  // highlighted while the video plays
  FinishVideo();
  EXPECT_EQ(prefs.GetInt("PlayerEff1", 0), 1);
  EXPECT_FALSE(prefs.HasKey("PlayerEff4"));
  EXPECT_EQ(prefs.GetInt("PlayerActiveEff", 0), 1);
  EXPECT_EQ(Shown(shop().objActive), std::vector<int>{1});
  // Effect 4 would still offer a video, so "select" here means the highlight has gone back to
  // effect 1 along with the unlock.
  EXPECT_EQ(Action(), "select");
  ExpectHeroWears(1, "flame");
}

TEST_F(EffectsShop, AVideoNotWatchedUnlocksNothing) {
  OpenShop();
  shop().OnBtnChose(4);
  shop().OnBtnBuyByAds();  // no video at all
  Frames(2);
  EXPECT_EQ(Notice(), "Video close to early or error!");
  // The first notice has to be closed, or the empty check after the second video would read it
  // again.
  NotifyPanel::instance->Close();

  ads.rewardedAvailable = true;
  shop().OnBtnBuyByAds();
  ads.events().rewardedClosed();  // closed before its end
  Frames(2);
  // A video closed before its end brings no notice, unlike a missing one; the effect stays locked
  // and its video button stays on offer.
  EXPECT_EQ(Notice(), "");
  EXPECT_FALSE(prefs.HasKey("PlayerEff4"));
  EXPECT_EQ(Action(), "video");
}

TEST_F(EffectsShop, ClosingPutsTheEquippedEffectBackOnTheHero) {
  // Both keys are needed for a worn effect that was bought: the first marks effect 2 as owned, the
  // second as equipped.
  prefs.SetInt("PlayerEff2", 1);
  prefs.SetInt("PlayerActiveEff", 2);
  OpenShop();
  shop().OnBtnChose(5);
  ExpectHeroWears(5, "void");
  shop().OnBtnClose();
  Frames(1);
  EXPECT_TRUE(home().gameObject().activeSelf());
  EXPECT_FALSE(shop().gameObject().activeSelf());
  ExpectHeroWears(2, "frost");

  // Called on the home screen that is already there, not through OpenShop, which would build it
  // again. The last highlight was 5, but the shop must start from the stored 2.
  home().OnClickShowShopEffect();  // and the shop opens on the equipped one again
  Frames(1);
  EXPECT_EQ(shop().currentId(), 2);
  shop().OnBtnChose(0);
  shop().OnBtnSelect();
  shop().OnBtnClose();
  EXPECT_EQ(prefs.GetInt("PlayerActiveEff", -1), 0);
  ExpectHeroWears(0, "steel");
}

// Adds an int parameter to the fixture above, so its helpers serve the parameterized test too.
class StoredOutsideTheCatalogue : public EffectsShop, public ::testing::WithParamInterface<int> {};

TEST_P(StoredOutsideTheCatalogue, ShowsEffectZeroAndStaysStored) {
  prefs.SetInt("PlayerActiveEff", GetParam());
  OpenShop();
  ExpectHeroWears(0, "steel");
  EXPECT_EQ(Shown(shop().objActive), std::vector<int>{0});
  EXPECT_EQ(Action(), "select");
  shop().OnBtnClose();
  ExpectHeroWears(0, "steel");
  // Falling back to effect 0 is for display alone: neither opening nor closing the shop may
  // overwrite the stored id.
  EXPECT_EQ(prefs.GetInt("PlayerActiveEff", 0), GetParam());
}

// The shop's ids run from 0 to 5, so 6 is the first one past the end, 99 lies far beyond it and -1
// lies below the start.
INSTANTIATE_TEST_SUITE_P(Ids, StoredOutsideTheCatalogue, ::testing::Values(6, 99, -1));

}  // namespace
}  // namespace trilane
