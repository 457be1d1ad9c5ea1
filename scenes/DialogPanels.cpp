// The three dialogs on the 1080 x 1920 portrait canvas: a dark veil over the whole screen
// (it catches the taps meant for what lies below) and a card in the middle.
#include "scenes/DialogPanels.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GrowIn.h"
#include "engine/ui/InputGuard.h"
#include "menus/CofirmPanel.h"
#include "menus/NotifyPanel.h"
#include "menus/OverlayPanel.h"
#include "scenes/UiWidgets.h"

namespace trilane {

using namespace widgets;

namespace {
// Each Build function below gets its canvas and veil from VeiledRoot, puts the panel's script on
// that root and hangs everything visible on the veil. The question and the notice then add a card,
// an empty text that the script reaches through textContent, and buttons that call the script's
// own methods. The cover has no card and no button, so nothing on it can be pressed to close it.
// BuildDialogPanels builds all three and returns their scripts.
constexpr Color kCoverVeil{0.02f, 0.02f, 0.08f, 0.86f};
constexpr Color kCard{0.16f, 0.13f, 0.32f};
constexpr Color kCardEdge{0.55f, 0.45f, 1.0f};
constexpr Color kMessage{1, 1, 1};
constexpr Color kCaption{1, 1, 1};
constexpr Color kHint{0.72f, 0.74f, 0.95f};
constexpr Vector2 kQuestionCard{880, 620};
constexpr Vector2 kNoticeCard{860, 500};
constexpr Vector2 kButton{330, 130};

// A panel on its own canvas: the object the panel's script lives on, holding the veil
// that covers the whole screen (the panel's contents go on the veil).
struct Veiled {
  GameObject* root;
  GameObject* veil;
};

Veiled VeiledRoot(World& world, const char* name, GameObject* parent, int order, Color veil) {
  GameObject* root = parent ? Cover(world, name, parent) : world.CreateObject(name);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = order;
  canvas->blocksInputBelow = true;
  GameObject* shade = Cover(world, "Veil", root);
  Veil(shade, veil);
  root->AddComponent<InputGuard>();  // a question or notice often opens under the finger that asked for it
  return {root, shade};
}

// `size` is the whole card, not the text: the width loses 50 on each side, so the 880 card gets a
// 780 wide text. `y` is the text's middle, measured from the card's bottom edge.
Text* Message(World& world, GameObject* card, Vector2 size, float y, float height) {
  Text* text = Label(Element(world, "Content", card, {size.x / 2, y}, {size.x - 100, height}), "", 54,
                     Text::Alignment::MiddleCenter, kMessage);
  text->wrap = true;
  return text;
}

// Panel is deduced from both the object and the handler, so the handler must be declared in the
// panel's own class; one inherited from a base would not compile.
template <typename Panel>
void DialogButton(World& world, GameObject* card, const char* name, Vector2 at, const char* sprite, const char* caption,
                  std::vector<std::string> keys, Panel* panel, void (Panel::*handler)()) {
  GameObject* button = Element(world, name, card, at, kButton);
  Sprite(button, sprite);
  Pressable(button, std::move(keys))->onClick.AddListener(panel, handler);
  Label(Element(world, "Caption", button, {kButton.x / 2, kButton.y / 2 + 4}, kButton), caption, 56,
        Text::Alignment::MiddleCenter, kCaption);
}

CofirmPanel* BuildConfirm(World& world, GameObject* parent) {
  const Veiled shown = VeiledRoot(world, "CofirmPanel", parent, kConfirmCanvasOrder, kDialogVeil);
  auto* panel = shown.root->AddComponent<CofirmPanel>();
  GameObject* card = BuildDialogCard(world, shown.veil, {540, 960}, kQuestionCard);
  panel->textContent = Message(world, card, kQuestionCard, 390, 300);
  // On the 880 wide card the buttons centre at x = 230 and 650, which leaves 65 at each side and
  // 90 between them.
  DialogButton(world, card, "OnButtonCancelClick", {230, 120}, "button-red", "Cancel", {"escape"}, panel,
               &CofirmPanel::OnButtonCancelClick);
  DialogButton(world, card, "OnButtonOkClick", {kQuestionCard.x - 230, 120}, "button-green", "OK", {"return"}, panel,
               &CofirmPanel::OnButtonOkClick);
  return panel;
}

NotifyPanel* BuildNotify(World& world, GameObject* parent) {
  const Veiled shown = VeiledRoot(world, "NotifyPanel", parent, kNotifyCanvasOrder, kDialogVeil);
  auto* panel = shown.root->AddComponent<NotifyPanel>();
  GameObject* card = BuildDialogCard(world, shown.veil, {540, 960}, kNoticeCard);
  panel->textContent = Message(world, card, kNoticeCard, 320, 250);
  // The notice has a single answer, so both keys lead to Close.
  DialogButton(world, card, "Close", {kNoticeCard.x / 2, 110}, "button-blue", "OK", {"return", "escape"}, panel,
               &NotifyPanel::Close);
  return panel;
}

OverlayPanel* BuildOverlay(World& world, GameObject* parent) {
  const Veiled shown = VeiledRoot(world, "OverlayPanel", parent, kOverlayCanvasOrder, kCoverVeil);
  auto* panel = shown.root->AddComponent<OverlayPanel>();
  // No card here, so positions count from the bottom left corner of the full-screen veil.
  Sprite(Element(world, "Icon", shown.veil, {540, 1020}, {200, 200}), "video");
  Label(Element(world, "Caption", shown.veil, {540, 850}, {900, 90}), "Loading video...", 56, Text::Alignment::MiddleCenter,
        kHint);
  return panel;
}
}  // namespace

GameObject* BuildDialogCard(World& world, GameObject* parent, Vector2 centre, Vector2 size) {
  constexpr float kEdge = 12;
  GameObject* edge = Centred(world, "CardEdge", parent, centre, {size.x + kEdge, size.y + kEdge});
  Sprite(edge, "panel", kCardEdge);
  edge->AddComponent<GrowIn>();
  GameObject* card = Element(world, "Card", edge, {(size.x + kEdge) / 2, (size.y + kEdge) / 2}, size);
  Sprite(card, "panel", kCard);
  return card;
}

// Stacking follows the canvas orders, not the order of these calls: the notice is built before the
// cover yet lies above it.
DialogPanels BuildDialogPanels(World& world, GameObject* parent) {
  DialogPanels panels;
  panels.confirm = BuildConfirm(world, parent);
  panels.notify = BuildNotify(world, parent);
  panels.overlay = BuildOverlay(world, parent);
  return panels;
}

}  // namespace trilane
