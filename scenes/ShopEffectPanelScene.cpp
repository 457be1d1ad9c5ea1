// The effects shop of the home scene, on the 1080 x 1920 portrait canvas (canvas 10):
//   the hero stays in view above the shop's card, wearing the highlighted effect;
//   Card           the name of the highlighted effect, the close button (top right)
//     Effect N     a tile per effect, three to a row: the sword in the effect's glow, its
//                  name, the lock badge (price or video) until owned, the highlight frame
//                  (Chose) and the equipped badge (Active)
//     the one action under the tiles: OnBtnSelect, OnBtnBuyByCurrency or OnBtnBuyByAds
#include <string>

#include "economy/ShopEffectPanel.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GrowIn.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/InputGuard.h"
#include "menus/HomePanel.h"
#include "scenes/HomeSceneParts.h"
#include "scenes/UiWidgets.h"
#include "scenes/WeaponEffects.h"

namespace trilane {

using namespace widgets;

namespace {
constexpr int kShopOrder = 10;
constexpr Color kCard{0.12f, 0.09f, 0.26f, 0.96f};
constexpr Color kTile{0.2f, 0.16f, 0.4f};
constexpr Color kSoft{0.78f, 0.8f, 1.0f};
constexpr Color kCoinText{1.0f, 0.9f, 0.45f};
constexpr Color kHighlight{1.0f, 0.85f, 0.3f};
constexpr Color kEquipped{0.35f, 0.9f, 0.45f};
// With its size of 1040 x 1220 the card spans x 20 to 1060 and y 30 to 1250, which leaves the
// upper 670 of the canvas to the hero.
constexpr Vector2 kCardAt{540, 640};
constexpr Vector2 kCardSize{1040, 1220};
constexpr Vector2 kTileSize{300, 330};
// Tiles are 300 wide, so 30 stays free between neighbours. The three columns have their centres at
// 190, 520 and 850 on the card.
constexpr float kTileSpacing = 330;
// The rows have their centres at 850 and 490. A third row would land at 130, the height of the
// action button, so a seventh effect needs a new layout.
constexpr float kFirstRowY = 850;
constexpr float kRowSpacing = 360;
constexpr int kTilesPerRow = 3;
constexpr Vector2 kActionAt{520, 130};
constexpr Vector2 kActionSize{560, 150};

// Added to the tile's whole size about the same centre, so 9 of the frame shows on each side.
constexpr Vector2 kFrame{18, 18};  // the highlight's margin round its tile

// The parts of a tile that BuildShopEffectPanel files in the shop's lists under the effect's id.
struct TileParts {
  GameObject* chose;
  GameObject* active;
  GameObject* lock;
};

// What locks an effect, on its tile: the price with a coin, or a video.
GameObject* LockBadge(World& world, GameObject* tile, const ShopEffectItem& item) {
  GameObject* lock = Element(world, "Lock", tile, {kTileSize.x / 2, 40}, {240, 64});
  Sprite(lock, "rounded", {0.05f, 0.03f, 0.12f, 0.85f})->raycastTarget = false;
  // An item of any other type takes the coin branch and shows its price, also when that is 0.
  if (item.typeItem == "Video") {
    Sprite(Element(world, "Video", lock, {50, 32}, {52, 52}), "video")->raycastTarget = false;
    Label(Element(world, "Caption", lock, {145, 32}, {150, 56}), "VIDEO", 36, Text::Alignment::MiddleCenter, kSoft);
  } else {
    Sprite(Element(world, "Coin", lock, {50, 32}, {48, 48}), "coin")->raycastTarget = false;
    Label(Element(world, "Price", lock, {145, 32}, {150, 56}), std::to_string(item.valueCurrency), 40,
          Text::Alignment::MiddleCenter, kCoinText);
  }
  return lock;
}

TileParts EffectTile(World& world, GameObject* card, ShopEffectPanel& shop, int id, const WeaponEffect& effect) {
  // The column comes from the remainder and the row from the quotient. Id 4 gives 4 % 3 - 1 = 0,
  // the middle column at x 520, and 4 / 3 = 1, the second row at y 490.
  const Vector2 at{kCardSize.x / 2 + kTileSpacing * static_cast<float>(id % kTilesPerRow - 1),
                   kFirstRowY - kRowSpacing * static_cast<float>(id / kTilesPerRow)};
  // Created before the tile and as its sibling on the card: later siblings are drawn over earlier
  // ones, so the tile hides all but the rim. As a child of the tile it would cover it.
  GameObject* chose = Element(world, "Chose " + std::to_string(id), card, at, kTileSize + kFrame);
  Sprite(chose, "rounded", kHighlight)->raycastTarget = false;  // a frame behind the tile
  GameObject* tile = Element(world, "Effect " + std::to_string(id), card, at, kTileSize);
  Sprite(tile, "panel", kTile);
  // The number keys count from 1, so id 0 answers to "1". The listener holds its own copy of the
  // id, since the parameter is gone by the time of a tap.
  Pressable(tile, {std::to_string(id + 1)})->onClick.AddListener(&shop, [id](ShopEffectPanel& s) { s.OnBtnChose(id); });
  // The glow comes first and is larger, 230 against 150, so it shows as a halo behind the sword.
  Sprite(Element(world, "Glow", tile, {kTileSize.x / 2, 200}, {230, 230}), "glow", effect.glow)->raycastTarget = false;
  Sprite(Element(world, "Sword", tile, {kTileSize.x / 2, 200}, {150, 150}), "sword", effect.glow)->raycastTarget = false;
  Label(Element(world, "Name", tile, {kTileSize.x / 2, 95}, {280, 60}), effect.item.name, 42,
        Text::Alignment::MiddleCenter, Color::white());
  GameObject* active = Element(world, "Active", tile, {kTileSize.x - 40, kTileSize.y - 40}, {80, 80});
  Sprite(active, "check", kEquipped)->raycastTarget = false;
  return {chose, active, LockBadge(world, tile, effect.item)};
}

// Gives its button the same place and size whatever the action, so the three lie on one another
// and only one can be in view at a time.
GameObject* ActionButton(World& world, GameObject* card, const char* name, const char* sprite, const char* icon,
                         const char* caption) {
  GameObject* button = Element(world, name, card, kActionAt, kActionSize);
  Sprite(button, sprite);
  Sprite(Element(world, "Icon", button, {100, 78}, {80, 80}), icon)->raycastTarget = false;
  // BuildActions looks this label up by the name "Caption"; renaming it here breaks that lookup.
  Label(Element(world, "Caption", button, {320, 78}, {360, 90}), caption, 60);
  return button;
}

void BuildActions(World& world, GameObject* card, ShopEffectPanel& shop) {
  shop.btnSelect = ActionButton(world, card, "OnBtnSelect", "button-green", "check", "EQUIP");
  shop.txtSelect = shop.btnSelect->Find("Caption")->GetComponent<Text>();
  // All three actions share Return and Space, so the keys have one clear meaning only while a
  // single action is active.
  Pressable(shop.btnSelect, {"return", "space"})->onClick.AddListener(&shop, &ShopEffectPanel::OnBtnSelect);
  // Has no caption yet because the price differs from effect to effect; the shop reaches the label
  // through txtCurrency.
  shop.btnCurrency = ActionButton(world, card, "OnBtnBuyByCurrency", "button-yellow", "coin", "");
  shop.txtCurrency = shop.btnCurrency->Find("Caption")->GetComponent<Text>();
  Pressable(shop.btnCurrency, {"return", "space"})->onClick.AddListener(&shop, &ShopEffectPanel::OnBtnBuyByCurrency);
  shop.btnVideo = ActionButton(world, card, "OnBtnBuyByAds", "button-purple", "video", "UNLOCK");
  Pressable(shop.btnVideo, {"return", "space"})->onClick.AddListener(&shop, &ShopEffectPanel::OnBtnBuyByAds);
}
}  // namespace

ShopEffectPanel* BuildShopEffectPanel(World& world, GameObject* canvas, HomePanel& home) {
  GameObject* root = Cover(world, "ShopEffectPanel", canvas);
  root->AddComponent<Canvas>()->sortingOrder = kShopOrder;
  Sprite(root, "", Color::clear());  // the hero shows through; taps stop here
  root->AddComponent<InputGuard>();
  auto* shop = root->AddComponent<ShopEffectPanel>();
  // Copies what `home` holds at this moment, so its sword and bow members must be set before this
  // function runs.
  shop->meshSword = home.meshSword;
  shop->effectSword = home.effectSword;
  shop->effectBow = home.effectBow;

  GameObject* card = Element(world, "Card", root, kCardAt, kCardSize);
  Sprite(card, "panel", kCard);
  card->AddComponent<GrowIn>();
  Label(Element(world, "Heading", card, {kCardSize.x / 2, 1160}, {700, 60}), "WEAPON EFFECTS", 44,
        Text::Alignment::MiddleCenter, kSoft);
  shop->txtName = Label(Element(world, "EffectName", card, {kCardSize.x / 2, 1085}, {700, 90}), "", 72,
                        Text::Alignment::MiddleCenter, Color::white());
  GameObject* close = Element(world, "OnBtnClose", card, {kCardSize.x - 70, kCardSize.y - 70}, {110, 110});
  Sprite(close, "close");
  Pressable(close, {"escape"})->onClick.AddListener(shop, &ShopEffectPanel::OnBtnClose);

  // The id and the three lists advance together in the catalogue's order, so an effect's id is its
  // index in each list. Leaving out a tile's entry in one list would shift those of the effects
  // after it.
  int id = 0;
  for (const WeaponEffect& effect : WeaponEffects()) {
    const TileParts tile = EffectTile(world, card, *shop, id++, effect);
    shop->objChose.push_back(tile.chose);
    shop->objActive.push_back(tile.active);
    shop->objLock.push_back(tile.lock);
  }
  BuildActions(world, card, *shop);
  return shop;
}

}  // namespace trilane
