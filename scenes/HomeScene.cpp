// The home scene on the 1080 x 1920 portrait canvas:
//   HomeStage            the 3D hero in the top third (see HomeStage.cpp)
//   UI                   canvas 0
//     HomePanel          settings (top left), the two shop buttons beside the hero, the
//                        song list below (rows of 200), its fade at the top edge; the
//                        back key (Escape) asks whether to leave the game
//     ShopCurrencyPanel  canvas 10, hidden
//     ShopEffectPanel    canvas 10, hidden (see ShopEffectPanelScene.cpp)
//     TopBar             canvas 15: the wallet (top right), the shops' wallet (in its place),
//                        the coins that fly from the shop to it
//     ChoseTypePanel     canvas 20, hidden
//     FileSelectorV2Script canvas 30, hidden: the music browser (see MusicBrowserPanel.cpp)
//     SettingPanel       canvas 40, hidden (see SettingPanelScene.cpp)
//   LoadingPanel         the bar while a level loads from here
//   dialogs              the question box, the notice and the video cover
#include "economy/ShopCurrencyPanel.h"
#include "economy/ShopEffectPanel.h"
#include "economy/TopBarController.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/HomeBackKey.h"
#include "menus/HomePanel.h"
#include "scenes/DialogPanels.h"
#include "scenes/GameScenes.h"
#include "scenes/HomeSceneParts.h"
#include "scenes/ModeChoicePanel.h"
#include "scenes/MusicBrowserPanel.h"
#include "scenes/SettingPanelScene.h"
#include "scenes/UiWidgets.h"

namespace trilane {

using namespace widgets;

namespace {
constexpr float kListTop = 1250;  // the song list fills the screen below the hero
constexpr float kListBottom = 0;
constexpr Color kListBack{0.06f, 0.04f, 0.16f, 0.92f};
constexpr Color kCaption{1, 1, 1};

ListView* BuildSongList(World& world, GameObject* panel, HomePanel& home) {
  GameObject* back = Element(world, "ListBack", panel, {540, (kListTop + kListBottom) / 2 + 20},
                             {1080, kListTop - kListBottom + 40});
  Sprite(back, "sheet", kListBack)->raycastTarget = false;
  GameObject* scroller = Element(world, "Scroller", panel, {540, (kListTop + kListBottom) / 2}, {1080, kListTop - kListBottom});
  Sprite(scroller, "", Color::clear());  // takes the drags between rows
  auto* list = scroller->AddComponent<ListView>();
  list->paddingTop = 16;
  list->paddingBottom = 40;
  home.prefFileItem = BuildSongRowTemplate(world, scroller);
  home.heightCell = kHomeRowHeight;
  return list;
}

// A round button beside the hero with its caption under it: both captions at the one size
// "FREE COINS" fits its box at on one line, and drawn smaller still should one not fit.
Button* StageButton(World& world, GameObject* panel, const char* name, Vector2 at, const char* sprite, const char* icon,
                    const char* caption, const char* key) {
  GameObject* button = Element(world, name, panel, at, {150, 150});
  Sprite(button, sprite);
  Sprite(Element(world, "Icon", button, {75, 75}, {92, 92}), icon)->raycastTarget = false;
  GameObject* under = Element(world, "Caption", button, {75, -30}, {240, 56});
  Fitted(Label(under, caption, 36, Text::Alignment::MiddleCenter, kCaption), 30);
  return Pressable(button, {key});
}

void BuildHomeButtons(World& world, GameObject* panel, HomePanel& home) {
  GameObject* settings = FromTop(world, "OnClickShowSetting", panel, {-450, -80}, {110, 110});
  Sprite(settings, "settings");
  Pressable(settings, {"o"})->onClick.AddListener(&home, &HomePanel::OnClickShowSetting);
  StageButton(world, panel, "OnClickShowShopCurrency", {130, 1480}, "round-yellow", "coin", "FREE COINS", "f")
      ->onClick.AddListener(&home, &HomePanel::OnClickShowShopCurrency);
  StageButton(world, panel, "OnClickShowShopEffect", {950, 1480}, "round-purple", "sword", "EFFECTS", "e")
      ->onClick.AddListener(&home, &HomePanel::OnClickShowShopEffect);
}

}  // namespace

void BuildHomeScene(World& world) {
  world.CreateObject("EventSystem")->AddComponent<EventSystem>();
  GameObject* canvas = world.CreateObject("UI");
  canvas->AddComponent<Canvas>();
  GameObject* panelObject = Cover(world, "HomePanel", canvas);
  auto* home = panelObject->AddComponent<HomePanel>();
  panelObject->AddComponent<HomeBackKey>();  // before every panel's keys: a panel over home takes the press first
  BuildHomeStage(world, *home);
  home->scrollerData = BuildSongList(world, panelObject, *home);
  BuildHomeButtons(world, panelObject, *home);
  ShopCurrencyPanel* shop = BuildShopCurrencyPanel(world, canvas);
  home->shopCurrencyPanel = &shop->gameObject();
  home->settingPanel = BuildSettingPanel(world, canvas);
  home->shopEffectPanel = &BuildShopEffectPanel(world, canvas, *home)->gameObject();
  home->loadLocalSong = BuildFileSelectorPanel(world, canvas);
  const TopBarController* top = BuildHomeTopBar(world, canvas, *home);
  shop->flyTo = top->subCurrency->Find("Coin")->GetComponent<RectTransform>();
  BuildChoseTypePanel(world, canvas);
  BuildLoadingPanel(world);
  BuildDialogPanels(world);
}

}  // namespace trilane
