// The music browser over the home screen, on the 1080 x 1920 canvas:
//   heading, the accepted extensions and the close button along the top;
//   the scan box (title with dots, the folder being read) or the search bar below them;
//   the file rows filling the rest;
//   the import question and the progress bar as cards in the middle.
#include "scenes/MusicBrowserPanel.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/InputGuard.h"
#include "menus/FileSelectorItemV2Script.h"
#include "menus/FileSelectorV2Script.h"
#include "menus/NativeFolder.h"
#include "menus/ProcessBarScript.h"
#include "scenes/DialogPanels.h"
#include "scenes/UiWidgets.h"

namespace trilane {

using namespace widgets;

namespace {
constexpr int kCanvasOrder = 30;  // over the home screen, under the dialogs
constexpr Color kBack{0.05f, 0.04f, 0.14f};
constexpr Color kRow{0.16f, 0.13f, 0.32f};
constexpr Color kField{0.1f, 0.08f, 0.22f};
constexpr Color kHint{0.7f, 0.72f, 0.9f};
constexpr Color kChip{0.91f, 0.96f, 0.09f};
constexpr Color kBarBack{0.1f, 0.08f, 0.22f};
constexpr Color kBarFill{0.35f, 0.85f, 0.45f};
// The pitch of the list, not the height of a drawn row: rows are 16 less, 134, which leaves the
// gap between them.
constexpr float kRowHeight = 150;
// The list fills y 0 to 1560. The scan box above it starts at 1640 - 75 = 1565, so raising this
// value by more than 5 makes the two overlap.
constexpr float kListTop = 1560;
constexpr Vector2 kCard{900, 520};

// Like the other builders here, this one attaches no click listener: it stores the Button in the
// browser's field. A button that is built but not stored there would be out of the browser's
// reach.
void BuildHeader(World& world, GameObject* root, FileSelectorV2Script& browser) {
  Label(Element(world, "Heading", root, {440, 1830}, {760, 100}), "PLAY MY SONG", 64, Text::Alignment::MiddleLeft);
  // The holder is 300 wide and its one chip takes the first 120, which leaves room to the right of
  // it.
  browser.extenxionsContent = Element(world, "Extensions", root, {190, 1740}, {300, 70});
  GameObject* chip = Element(world, "Extension", browser.extenxionsContent, {60, 35}, {120, 60});
  Sprite(chip, "sheet", kChip)->raycastTarget = false;
  browser.extenxionsElement = Label(chip, "", 36, Text::Alignment::MiddleCenter, Color{0.1f, 0.08f, 0.2f});
  GameObject* close = Element(world, "btnCloseOnClick", root, {990, 1830}, {120, 120});
  Sprite(close, "close");
  browser.btnClose = Pressable(close, {"escape"});
}

// Shares the strip around y 1640 with the search bar. Both are built hidden, and showing them
// together would draw one over the other.
void BuildScanBox(World& world, GameObject* root, FileSelectorV2Script& browser) {
  browser.objScanInfo = Element(world, "ScanInfo", root, {540, 1640}, {1000, 150});
  browser.txtTitleInfo = Label(Element(world, "Title", browser.objScanInfo, {500, 110}, {1000, 60}), "Scanning", 46);
  browser.txtInfoScan = Label(Element(world, "Status", browser.objScanInfo, {500, 40}, {1000, 70}), "", 28,
                              Text::Alignment::MiddleCenter, kHint);
  browser.objScanInfo->SetActive(false);
}

// The field takes x 0 to 800 of the bar and the button 825 to 995, so widening one means moving
// the other.
void BuildSearchBar(World& world, GameObject* root, FileSelectorV2Script& browser) {
  browser.objSearchBar = Element(world, "SearchBar", root, {540, 1640}, {1000, 120});
  GameObject* field = Element(world, "ifSearch", browser.objSearchBar, {400, 60}, {800, 110});
  Sprite(field, "sheet", kField);
  // The typed text and the hint have the same box, size and alignment, so the hint stands exactly
  // where the typing will appear.
  Text* shown = Label(Element(world, "Text", field, {410, 55}, {780, 100}), "", 44, Text::Alignment::MiddleLeft);
  Text* hint = Label(Element(world, "Placeholder", field, {410, 55}, {780, 100}), "Search your songs", 44,
                     Text::Alignment::MiddleLeft, kHint);
  browser.ifSearch = field->AddComponent<InputField>();
  browser.ifSearch->textComponent = shown;
  browser.ifSearch->placeholder = hint;
  GameObject* search = Element(world, "BtnSearchOnClick", browser.objSearchBar, {910, 60}, {170, 110});
  Sprite(search, "button-blue");
  Label(search, "Find", 44);
  browser.btnSearch = Pressable(search);
  browser.objSearchBar->SetActive(false);
}

// Builds the one row that the browser holds as its prefab. It stays inactive under the scroller,
// so the template itself never shows as an empty row in the list.
FileSelectorItemV2Script* BuildRowTemplate(World& world, GameObject* scroller) {
  GameObject* row = world.CreateObject("FileItem", scroller);
  auto* rt = row->AddComponent<RectTransform>();
  // Anchored to the scroller's top centre, so a row's position is measured down from the top of
  // the list, however tall that is.
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});
  rt->SetSizeDelta({1000, kRowHeight - 16});
  Sprite(row, "sheet", kRow);
  auto* item = row->AddComponent<FileSelectorItemV2Script>();
  item->btnClick = Pressable(row);
  Sprite(Element(world, "Note", row, {80, (kRowHeight - 16) / 2}, {80, 80}), "play")->raycastTarget = false;
  item->title = Label(Element(world, "Name", row, {560, (kRowHeight - 16) / 2}, {840, 100}), "", 46,
                      Text::Alignment::MiddleLeft);
  item->title->wrap = false;
  // File names are arbitrary text: with rich text on, a name containing something like <b> could
  // be taken as formatting instead of being shown as it is.
  item->title->richText = false;
  row->SetActive(false);
  return item;
}

void BuildList(World& world, GameObject* root, FileSelectorV2Script& browser) {
  // Element wants the centre, so half of kListTop (780) with the full height makes the scroller
  // reach from 0 to 1560.
  GameObject* scroller = Element(world, "Scroller", root, {540, kListTop / 2}, {1080, kListTop});
  Sprite(scroller, "", Color::clear());  // takes the drags between rows
  auto* list = scroller->AddComponent<ListView>();
  list->paddingTop = 10;
  list->paddingBottom = 40;
  browser.scrollerData = list;
  browser.prefFileItem = BuildRowTemplate(world, scroller);
  // The full 150 and not the row's drawn 134; passing the drawn height would close the gap between
  // rows.
  browser.heightCell = kRowHeight;
}

// Builds the yes or no question shown before an import, with a veil over the whole browser. The
// veil is the object the browser shows and hides, so the card, text and buttons come and go with
// it.
void BuildQuestion(World& world, GameObject* root, FileSelectorV2Script& browser) {
  GameObject* veil = Cover(world, "ConfirmImport", root);
  Veil(veil, kDialogVeil);
  veil->AddComponent<InputGuard>();  // it opens under the finger that tapped a file
  // The text and the buttons sit on the card but belong to the question itself, where
  // the import finds them.
  const Vector2 corner{540 - kCard.x / 2, 960 - kCard.y / 2};
  // The returned card is not used as a parent. The card's corner lies at 540 - 450 = 90 and 960 -
  // 260 = 700, so the text at 700 + 330 = 1030 and the buttons at 800 are placed from `corner.y`
  // to follow a change of the card's height.
  BuildDialogCard(world, veil, {540, 960}, kCard);
  Label(Centred(world, "Text", veil, {540, corner.y + 330}, {820, 300}), "", 50);
  // As wide as the card and centred on it, so x positions inside it equal positions on the card:
  // No at 230 and Yes mirrored at 900 - 230 = 670.
  GameObject* buttons = Centred(world, "Buttons", veil, {540, corner.y + 100}, {kCard.x, 140});
  GameObject* no = Element(world, "btnConfirmNoOnClick", buttons, {230, 70}, {320, 120});
  Sprite(no, "button-red");
  Label(no, "No", 50);
  browser.btnConfirmNo = Pressable(no, {"escape"});
  GameObject* yes = Element(world, "btnConfirmYesOnClick", buttons, {kCard.x - 230, 70}, {320, 120});
  Sprite(yes, "button-green");
  Label(yes, "Yes", 50);
  browser.btnConfirmYes = Pressable(yes, {"return"});
  browser.confirmObj = veil;
  veil->SetActive(false);
}

// Unlike the question, its title, track and percentage are children of the card, so their
// positions are in the card's 900 x 400 space. The script sits on the veil, whose active state
// shows or hides the whole bar.
void BuildProgressBar(World& world, GameObject* root, FileSelectorV2Script& browser) {
  GameObject* veil = Cover(world, "ProcessBarScript", root);
  Veil(veil, kDialogVeil);
  auto* bar = veil->AddComponent<ProcessBarScript>();
  GameObject* card = BuildDialogCard(world, veil, {540, 960}, {kCard.x, 400});
  bar->txtTitle = Label(Element(world, "Title", card, {kCard.x / 2, 310}, {800, 80}), "", 56, Text::Alignment::MiddleLeft);
  GameObject* track = Element(world, "Bar", card, {kCard.x / 2, 190}, {780, 60});
  Sprite(track, "sheet", kBarBack)->raycastTarget = false;
  bar->sliderProcess = Sprite(Cover(world, "Fill", track), "sheet", kBarFill);
  bar->sliderProcess->raycastTarget = false;
  // Filled mode lets progress be shown through the fill amount while the image keeps the full size
  // of the track. Without it the bar would be drawn whole at every value.
  bar->sliderProcess->type = Image::Type::Filled;
  bar->sliderProcess->fillMethod = Image::FillMethod::Horizontal;
  bar->txtProcess = Label(Element(world, "Percent", card, {kCard.x / 2, 90}, {800, 80}), "", 50);
  browser.processBarScript = bar;
  veil->SetActive(false);
}
}  // namespace

// The plug-in goes on a root object of its own, so hiding the browser does not deactivate it.
GameObject* BuildFileSelectorPanel(World& world, GameObject* canvas) {
  world.CreateObject("NativeFolder")->AddComponent<NativeFolder>();
  // A page of its own: its header hangs from the top of the screen, its list under it.
  GameObject* root = Frame(world, "FileSelectorV2Script", canvas, Hold::Top);
  auto* own = root->AddComponent<Canvas>();
  own->sortingOrder = kCanvasOrder;
  own->blocksInputBelow = true;
  Veil(root, kBack);  // takes the taps meant for the home screen
  root->AddComponent<InputGuard>();
  // Has to come before the builders below, which write the labels, buttons and objects they create
  // into its fields. The question and the progress bar are built last, so they follow the list
  // among the root's children.
  auto* browser = root->AddComponent<FileSelectorV2Script>();
  browser->extensions = {".mp3"};
  BuildHeader(world, root, *browser);
  BuildScanBox(world, root, *browser);
  BuildSearchBar(world, root, *browser);
  BuildList(world, root, *browser);
  BuildQuestion(world, root, *browser);
  BuildProgressBar(world, root, *browser);
  return root;
}

}  // namespace trilane
