// The effects shop played end to end through the scripted player, against a loopback
// trilane-server and a fresh data folder each: the shop, its two ways to unlock, and the
// effect worn in the next level.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "backends/desktop/DesktopPlatform.h"
#include "backends/store/SqlitePreferenceStore.h"
#include "tests/support/HomeScriptFixture.h"

namespace trilane {
namespace {

using test_support::ScriptedGame;

// A player past the first launch's tutorial, on the home screen with the wallet's 250.
class EffectsScripts : public test_support::HomeScriptFixture {
 protected:

  [[nodiscard]] int Stored(const std::string& key) const {
    auto store = SqlitePreferenceStore::Open(game_.data() / DesktopPlatform::kPreferenceFileName);
    EXPECT_TRUE(store) << store.error();
    return store ? store.value()->GetInt(key, -1) : -1;
  }

  // The first Slash level of the list, stopped before its first tap, as a picture.
  static std::string LevelPicture(const std::string& file) {
    return "tap \"Cell 1/OnBtnPlay\"\nuntil ChoseTypePanel 5\ntap Slash\nuntil TapPanel 30\nwait 0.5\nscreenshot " +
           file + "\n";
  }
};

// A part of the 1080 x 1920 picture, in pixels from its top left corner.
struct Area {
  int left, top, right, bottom;
};
constexpr Area kRunner{270, 960, 810, 1920};     // the runner in a Slash level
constexpr Area kHomeSword{120, 0, 420, 600};  // the sword beside the home hero

// An RGBA copy of a picture file, or null.
using Picture = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
Picture Load(const std::string& file) {
  Picture loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
  return {loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr, SDL_FreeSurface};
}

// How many pixels of `area` pass `test` (red, green, blue); -1 when the file cannot be read.
template <typename Test>
int PixelsWhere(const std::string& file, Area area, Test test) {
  const Picture picture = Load(file);
  if (!picture) return -1;
  int count = 0;
  for (int row = area.top; row < area.bottom; ++row)
    for (int column = area.left; column < area.right; ++column) {
      const auto* p = static_cast<const Uint8*>(picture->pixels) + row * picture->pitch + column * 4;
      if (test(p[0], p[1], p[2])) ++count;
    }
  return count;
}

// The ice blue of the frost blade and its snow: nothing else on the lane or the runner
// (road, steel, the blue tunic, the followers) is that light a cyan.
int FrostPixels(const std::string& file) {
  return PixelsWhere(file, kRunner, [](int r, int g, int b) { return r < 150 && g >= 150 && b >= 170 && b > r + 50; });
}

// The violet of the void blade and its motes, beside the home hero.
int VoidPixels(const std::string& file) {
  return PixelsWhere(file, kHomeSword, [](int r, int g, int b) { return b > g + 80 && r > g + 30; });
}

TEST_F(EffectsScripts, ANewPlayerSeesEffectZeroHighlightedAndEquipped) {
  Play(R"(tap OnClickShowShopEffect
until ShopEffectPanel 2
expect-text EffectName Steel
expect "Chose 0"
expect-not "Chose 1"
expect "Effect 0/Active"
expect-not "Effect 2/Active"
expect OnBtnSelect
expect-not OnBtnBuyByCurrency
expect-text "Effect 2/Lock" 200
expect-text "Effect 1/Lock" VIDEO
expect-text TopBar/SubCurrency/Value 250
)");
}

TEST_F(EffectsScripts, BuyingByCurrencyTakesThePriceAndTheNextLevelWearsTheEffect) {
  const std::string steel = game_.data() / "steel.png";
  const std::string frost = game_.data() / "frost.png";
  Play(LevelPicture(game_.data() / "first-level.png"));  // the first level's intro is past
  Play(LevelPicture(steel));
  Play(R"(tap OnClickShowShopEffect
until ShopEffectPanel 2
tap "Effect 3"
expect-text OnBtnBuyByCurrency 300
tap OnBtnBuyByCurrency
until NotifyPanel 2
expect-text NotifyPanel "Enough currency!"
tap NotifyPanel/Close
gone NotifyPanel 2
expect-text TopBar/SubCurrency/Value 250
tap "Effect 2"
expect-text OnBtnBuyByCurrency 200
tap OnBtnBuyByCurrency
expect-text TopBar/SubCurrency/Value 50
expect "Effect 2/Active"
expect OnBtnSelect
expect-not "Effect 2/Lock"
tap OnBtnClose
gone ShopEffectPanel 2
expect-text TopBar/MainCurrency/Value 50
)" + LevelPicture(frost));
  EXPECT_EQ(Stored("PlayerCurrency"), 50);
  EXPECT_EQ(Stored("PlayerEff2"), 1);
  EXPECT_EQ(Stored("PlayerActiveEff"), 2);
  EXPECT_EQ(Stored("PlayerEff3"), -1);
  EXPECT_LT(FrostPixels(steel), 30);
  EXPECT_GT(FrostPixels(frost), 1000) << "the runner's sword and glow are frost, not steel";
}

TEST_F(EffectsScripts, AVideoUnlockSurvivesARestart) {
  Play(R"(tap OnClickShowShopEffect
until ShopEffectPanel 2
tap "Effect 4"
tap OnBtnBuyByAds
until AdCard 5
wait 6
tap AdCard/Close
gone AdCard 3
wait 0.5
expect "Effect 4/Active"
expect-text EffectName Venom
)");
  EXPECT_EQ(Stored("PlayerEff4"), 1);
  Play(R"(tap OnClickShowShopEffect
until ShopEffectPanel 2
expect "Chose 4"
expect "Effect 4/Active"
expect-not "Effect 4/Lock"
tap "Effect 0"
tap OnBtnSelect
tap "Effect 4"
expect OnBtnSelect
expect-not OnBtnBuyByAds
)");
  EXPECT_EQ(Stored("PlayerActiveEff"), 0);
}

TEST_F(EffectsScripts, HighlightingAndClosingWithoutSelectingKeepsTheEquippedEffect) {
  const std::string previewed = game_.data() / "previewed.png";
  const std::string closed = game_.data() / "closed.png";
  Play(R"(tap OnClickShowShopEffect
until ShopEffectPanel 2
tap "Effect 5"
expect-text EffectName Void
wait 0.5
screenshot )" + previewed + R"(
key Escape
gone ShopEffectPanel 2
until HomePanel 2
wait 0.5
screenshot )" + closed + "\n");
  EXPECT_EQ(Stored("PlayerActiveEff"), -1) << "nothing stored";
  EXPECT_GT(VoidPixels(previewed), 1000) << "the preview shows the void sword beside the hero";
  EXPECT_LT(VoidPixels(closed), 30) << "the hero's sword is steel again";
}

}  // namespace
}  // namespace trilane
