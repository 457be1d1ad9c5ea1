/*
 * Builds the popup where the player picks a difficulty and a mode, and wires its buttons straight
 * to methods of ChoseTypePanel. BuildChoseTypePanel makes a veiled root with its own canvas, adds
 * the panel component, then fills a card with the texts, the difficulty tabs, the mode buttons and
 * the close button. The component has to exist before the buttons, because the helpers take it as
 * the target of their click listeners. It receives pointers to the song name label and to the
 * highlight of each tab.
 */
#include "scenes/ModeChoicePanel.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GrowIn.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputGuard.h"
#include "core/StringUtility.h"
#include "menus/ChoseTypePanel.h"
#include "scenes/UiWidgets.h"

namespace trilane {

using namespace widgets;

namespace {
constexpr int kCanvasOrder = 20;  // over the home screen and the result screen
constexpr Color kBackdrop{0.02f, 0.02f, 0.08f, 0.78f};
constexpr Color kCard{0.16f, 0.13f, 0.32f};
constexpr Color kSubtitle{0.78f, 0.8f, 1.0f};
constexpr Color kCaption{1, 1, 1};
constexpr Color kTab{0.1f, 0.08f, 0.22f};
constexpr Color kTabChosen{0.42f, 0.36f, 0.86f};
constexpr Vector2 kCardSize{920, 1080};
// With their centres 195 either side of the card's middle (265 and 655), tabs 370 wide leave a gap
// of 20 and span x 80 to 840, the same edges as the 760 wide mode buttons.
constexpr Vector2 kTabSize{370, 100};
constexpr float kTabY = 770;

// What differs from one mode button to the other. `y` is the height of the button's centre above
// the card's bottom edge.
struct ModeLook {
  const char* name;
  const char* sprite;
  const char* icon;
  const char* title;
  const char* subtitle;
  const char* key;
  float y;
};

// The click handler comes in as a member pointer, so one builder serves both modes. The icon and
// texts are placed in the button's own 760 x 280 space, not the card's.
void BuildModeButton(World& world, GameObject* card, ChoseTypePanel* panel, const ModeLook& look,
                     void (ChoseTypePanel::*choose)()) {
  GameObject* button = Element(world, look.name, card, {kCardSize.x / 2, look.y}, {760, 280});
  Sprite(button, look.sprite);
  Pressable(button, {look.key})->onClick.AddListener(panel, choose);
  Sprite(Element(world, "Icon", button, {130, 150}, {160, 160}), look.icon)->raycastTarget = false;
  Label(Element(world, "Title", button, {470, 180}, {500, 100}), look.title, 84, Text::Alignment::MiddleLeft, kCaption);
  Text* subtitle = Label(Element(world, "Subtitle", button, {470, 96}, {500, 50}), look.subtitle, 34,
                         Text::Alignment::MiddleLeft, kCaption);
  subtitle->wrap = false;
}
// One of the two difficulty tabs over the modes; its "Chosen" backdrop shows while it is
// the player's choice.
GameObject* BuildDifficultyTab(World& world, GameObject* card, ChoseTypePanel* panel, const char* name,
                               const char* caption, const char* key, float x, void (ChoseTypePanel::*choose)()) {
  GameObject* tab = Element(world, name, card, {x, kTabY}, kTabSize);
  Sprite(tab, "panel", kTab);
  Pressable(tab, {key})->onClick.AddListener(panel, choose);
  // Created before the caption, which covers the same area, so that the text lies over the colour
  // and not under it.
  GameObject* chosen = Cover(world, "Chosen", tab);
  Sprite(chosen, "panel", kTabChosen)->raycastTarget = false;
  Label(Cover(world, "Caption", tab), caption, 48, Text::Alignment::MiddleCenter, kCaption);
  return chosen;
}
}  // namespace

ChoseTypePanel* BuildChoseTypePanel(World& world, GameObject* canvasRoot) {
  GameObject* root = Cover(world, "ChoseTypePanel", canvasRoot);
  root->AddComponent<Canvas>()->sortingOrder = kCanvasOrder;
  Veil(root, kBackdrop);  // catches taps meant for the screen below
  root->AddComponent<InputGuard>();  // it opens under the finger that tapped PLAY
  auto* panel = root->AddComponent<ChoseTypePanel>();

  GameObject* card = Centred(world, "Card", root, {540, 960}, kCardSize);
  Sprite(card, "panel", kCard);
  card->AddComponent<GrowIn>();
  Label(Element(world, "Heading", card, {kCardSize.x / 2, 990}, {800, 80}), "CHOOSE YOUR MODE", 56,
        Text::Alignment::MiddleCenter, kSubtitle);
  panel->txtNameSong = Label(Element(world, "SongName", card, {kCardSize.x / 2, 900}, {820, 90}), "", 60,
                             Text::Alignment::MiddleCenter, kCaption);
  panel->txtNameSong->wrap = false;
  // The panel gets the highlight inside the tab, not the tab itself, so hiding it leaves the tab
  // visible and pressable.
  panel->objEasyChosen = BuildDifficultyTab(world, card, panel, "Easy", StringUtility::DifficultyEasy, "e", kCardSize.x / 2 - 195,
                                            &ChoseTypePanel::ChoseEasy);
  panel->objNormalChosen = BuildDifficultyTab(world, card, panel, "Normal", StringUtility::DifficultyNormal, "n", kCardSize.x / 2 + 195,
                                              &ChoseTypePanel::ChoseNormal);
  BuildModeButton(world, card, panel, {"Slash", "button-orange", "sword", "SLASH", "Run the lanes and cut", "s", 520},
                  &ChoseTypePanel::ChoseSlash);
  BuildModeButton(world, card, panel, {"Archer", "button-blue", "bow", "ARCHER", "Stand and shoot", "a", 200},
                  &ChoseTypePanel::ChoseArcher);
  // Centred 30 inside the card's top right corner, so the 120 wide button sticks out 30 past both
  // edges.
  GameObject* close = Element(world, "Close", card, {kCardSize.x - 30, kCardSize.y - 30}, {120, 120});
  Sprite(close, "close");
  Pressable(close, {"escape"})->onClick.AddListener(panel, &ChoseTypePanel::Close);
  return panel;
}

}  // namespace trilane
