// The wallet's top bar, the coin shop of the home scene and the coins that fly between them.
#include <string>

#include "economy/CurrencyNewEff.h"
#include "economy/ShopCurrencyPanel.h"
#include "economy/TopBarController.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GrowIn.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/InputGuard.h"
#include "menus/HomePanel.h"
#include "scenes/HomeSceneParts.h"
#include "scenes/UiWidgets.h"

namespace trilane {

using namespace widgets;

namespace {
constexpr int kTopBarOrder = 15;  // over the shops, under the mode choice
constexpr int kShopOrder = 10;
constexpr Color kPill{0.07f, 0.05f, 0.18f, 0.82f};
constexpr Color kCoinText{1.0f, 0.9f, 0.45f};
constexpr Color kBackdrop{0.02f, 0.02f, 0.08f, 0.8f};
constexpr Color kCard{0.16f, 0.13f, 0.32f};
constexpr Color kSoft{0.78f, 0.8f, 1.0f};
constexpr Vector2 kPillSize{330, 96};
// Both displays sit top right, beside the hero's head: the shops' one (without the +)
// takes the wallet's place, and the effects shop keeps the hero in view under it. The +
// keeps as far from the right edge as the settings button from the left.
constexpr Vector2 kWalletAt{300, -80};

constexpr int kFlyingCoins = 8;
constexpr Vector2 kCoinPile{540, 1050};  // the shop's pile of coins, where won coins set off

// A coin count in a dark pill; returns its number.
Text* CoinDisplay(World& world, GameObject* display) {
  Sprite(display, "rounded", kPill)->raycastTarget = false;
  Sprite(Element(world, "Coin", display, {52, kPillSize.y / 2}, {70, 70}), "coin")->raycastTarget = false;
  return Label(Element(world, "Value", display, {185, kPillSize.y / 2}, {180, 80}), "250", 50, Text::Alignment::MiddleLeft,
               kCoinText);
}

// The coins that fly from the shop's pile to the wallet when free coins are won; they
// fly over everything but the dialogs.
void BuildFlyingCoins(World& world, GameObject* bar) {
  GameObject* layer = Frame(world, "FlyingCoins", bar, Hold::Middle);  // the pile is on the shop's card
  auto* coins = layer->AddComponent<CurrencyNewEff>();
  coins->pointStart = Element(world, "CoinsStart", layer, kCoinPile, {1, 1})->GetComponent<RectTransform>();
  for (int i = 0; i < kFlyingCoins; ++i) {
    GameObject* coin = Element(world, "Coin" + std::to_string(i), layer, kCoinPile, {72, 72});
    Sprite(coin, "coin")->raycastTarget = false;
    coin->SetActive(false);
    coins->EffectElements.push_back(coin->GetComponent<RectTransform>());
  }
}
}  // namespace

TopBarController* BuildHomeTopBar(World& world, GameObject* canvas, HomePanel& home) {
  GameObject* bar = Cover(world, "TopBar", canvas);
  bar->AddComponent<Canvas>()->sortingOrder = kTopBarOrder;
  auto* top = bar->AddComponent<TopBarController>();
  top->mainCurrency = FromTop(world, "MainCurrency", bar, kWalletAt, kPillSize);
  top->txtCurrency = CoinDisplay(world, top->mainCurrency);
  GameObject* more = Element(world, "AddCurrency", top->mainCurrency, {kPillSize.x - 10, kPillSize.y / 2}, {84, 84});
  Sprite(more, "plus-badge");
  Pressable(more, {"c"})->onClick.AddListener(&home, &HomePanel::OnClickShowShopCurrency);
  top->subCurrency = FromTop(world, "SubCurrency", bar, kWalletAt, kPillSize);
  top->txtCurrencySub = CoinDisplay(world, top->subCurrency);
  top->subCurrency->SetActive(false);
  BuildFlyingCoins(world, bar);
  return top;
}

ShopCurrencyPanel* BuildShopCurrencyPanel(World& world, GameObject* canvas) {
  GameObject* root = Cover(world, "ShopCurrencyPanel", canvas);
  root->AddComponent<Canvas>()->sortingOrder = kShopOrder;
  Veil(root, kBackdrop);
  root->AddComponent<InputGuard>();
  auto* shop = root->AddComponent<ShopCurrencyPanel>();
  GameObject* card = Centred(world, "Card", root, {540, 900}, {900, 1100});
  Sprite(card, "panel", kCard);
  card->AddComponent<GrowIn>();
  Label(Element(world, "Heading", card, {450, 1010}, {800, 90}), "COIN SHOP", 68, Text::Alignment::MiddleCenter, kSoft);
  Sprite(Element(world, "Glow", card, {450, 700}, {520, 520}), "glow", {1.0f, 0.85f, 0.3f, 0.8f})->raycastTarget = false;
  Sprite(Element(world, "Pile", card, {450, 700}, {340, 340}), "coin-pile")->raycastTarget = false;
  Label(Element(world, "Amount", card, {450, 460}, {600, 140}), "+20", 110, Text::Alignment::MiddleCenter,
        {1.0f, 0.9f, 0.45f});
  Label(Element(world, "Offer", card, {450, 360}, {780, 80}), "Watch a video, get 20 coins", 44,
        Text::Alignment::MiddleCenter, Color::white());
  GameObject* free = Element(world, "OnBtnBuyFree", card, {450, 190}, {560, 150});
  Sprite(free, "button-green");
  Pressable(free, {"return", "space"})->onClick.AddListener(shop, &ShopCurrencyPanel::OnBtnBuyFree);
  Sprite(Element(world, "Icon", free, {110, 78}, {80, 80}), "video")->raycastTarget = false;
  Label(Element(world, "Caption", free, {320, 78}, {340, 90}), "WATCH", 64);
  GameObject* close = Element(world, "OnBtnClose", card, {870, 1070}, {120, 120});
  Sprite(close, "close");
  Pressable(close, {"escape"})->onClick.AddListener(shop, &ShopCurrencyPanel::OnBtnClose);
  return shop;
}

}  // namespace trilane
