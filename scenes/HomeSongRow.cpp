// A song row, 1000 x 200: the theme disc on the left (tap: select and preview), the name
// with the stars or the unlock hint beside it, and the row's action on the right: PLAY,
// a video unlock, a coin unlock with its price, or IMPORT on the upload entry. Local songs
// carry a delete button before the action.
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/SongItemControl.h"
#include "menus/SongMenuElement.h"
#include "menus/SpinAnimation.h"
#include "scenes/HomeSceneParts.h"
#include "scenes/UiWidgets.h"

namespace trilane {

using namespace widgets;

namespace {
constexpr float kRowWidth = 1000;
// Half of the 200 pitch, so 100, measured up from the row's bottom edge. The row built below is
// just 184 high, so this line lies 8 above its true middle.
constexpr float kMid = kHomeRowHeight / 2;
constexpr Vector2 kDiscAt{110, kMid};
constexpr float kTextLeft = 210;
constexpr Vector2 kActionAt{870, kMid};
constexpr Vector2 kActionSize{210, 116};
// The name's box ends before the delete button; a long name shrinks to the floor size,
// then takes the box's two lines, then is cut at its width.
constexpr Vector2 kNameSize{440, 84};
// Elements are placed by their centre, so half the box is added to its left and bottom edges: x =
// 210 + 220 = 430, y = 95 + 42 = 137. The box then spans x 210 to 650 and y 95 to 179, leaving the
// space below 95 to the hint and the stars.
constexpr Vector2 kNameAt{kTextLeft + kNameSize.x / 2, kMid - 5 + kNameSize.y / 2};
constexpr int kNameFontSize = 48;
constexpr int kNameFloorSize = 34;
constexpr int kNameLines = 2;
constexpr Color kName{1, 1, 1};
constexpr Color kHint{1.0f, 0.92f, 0.62f};
constexpr Color kProgressBack{0.08f, 0.06f, 0.2f, 0.85f};
constexpr Color kDeleteTint{1.0f, 0.55f, 0.55f};

// A right-hand action button with an icon and a caption; returns the button's group.
GameObject* ActionButton(World& world, GameObject* row, const char* name, const char* sprite, const char* icon,
                         const std::string& caption, Text** captionOut = nullptr) {
  // Every action button takes this same place and size, so two shown at once would lie on top of
  // each other. The group carries its icon and caption as children, and hiding it hides them too.
  // The caller makes it pressable.
  GameObject* group = Element(world, name, row, kActionAt, kActionSize);
  Sprite(group, sprite);
  Sprite(Element(world, "Icon", group, {44, kActionSize.y / 2 + 4}, {52, 52}), icon)->raycastTarget = false;
  Text* label = Label(Element(world, "Caption", group, {130, kActionSize.y / 2 + 4}, {134, 70}), caption, 40);
  // Handed out for a caption that changes later; the other buttons keep the text given here and
  // pass no pointer.
  if (captionOut) *captionOut = label;
  return group;
}

// Stacks the disc from separate children of the row, all centred on kDiscAt. The ring underneath
// is the one that takes the tap; the disc and sign above it ignore raycasts so that they don't
// block it.
void BuildDisc(World& world, GameObject* row, SongItemControl& cell) {
  GameObject* ring = Element(world, "OnBtnPlayMusicBackGround", row, kDiscAt, {176, 176});
  cell.imgBorderDisc = Sprite(ring, "ring", {1, 1, 1, 0.9f});
  Pressable(ring)->onClick.AddListener(&cell, &SongItemControl::OnBtnPlayMusicBackGround);
  GameObject* disc = Element(world, "Disc", row, kDiscAt, {156, 156});
  cell.imgIconMap = Sprite(disc, "disc1");
  cell.imgIconMap->raycastTarget = false;
  // The spin sits on the disc alone. The ring, sign and progress badge are its siblings, not its
  // children, so they don't turn with it.
  cell.animRotation = disc->AddComponent<SpinAnimation>();
  // Reads sprtPlay from the cell, which must therefore hold its sprite before this runs.
  cell.imgIconPlay = Sprite(Element(world, "DiscSign", row, kDiscAt, {58, 58}), cell.sprtPlay);
  cell.imgIconPlay->raycastTarget = false;
  GameObject* badge = Element(world, "Progress", row, {kDiscAt.x + 62, kDiscAt.y - 62}, {92, 50});
  Sprite(badge, "rounded", kProgressBack)->raycastTarget = false;
  cell.textProgress = Label(badge, "0", 34, Text::Alignment::MiddleCenter, kHint);
}

void BuildNameAndStars(World& world, GameObject* row, SongItemControl& cell) {
  cell.txtNameSong = Label(Element(world, "Name", row, kNameAt, kNameSize), "", kNameFontSize,
                           Text::Alignment::MiddleLeft, kName);
  cell.txtNameSong->minFontSize = kNameFloorSize;
  cell.txtNameSong->maxLines = kNameLines;
  cell.txtNameSong->richText = false;  // a song's name is shown as it is written
  // The hint and the stars share the strip under the name, both starting at x = 210 and centred at
  // y = 64, so a row has room for one of them at a time.
  cell.txtSuggestSong = Label(Element(world, "Hint", row, {kTextLeft + 220, kMid - 36}, {440, 56}), "", 36,
                              Text::Alignment::MiddleLeft, kHint);
  cell.objStarContainer = Element(world, "Stars", row, {kTextLeft + 90, kMid - 36}, {180, 56});
  for (int i = 0; i < 3; ++i) {
    // Centres at x = 28, 90 and 152: with 54 wide stars that leaves gaps of 8 and fills the 180
    // wide container from 1 to 179.
    const Vector2 at{28 + 62.0f * static_cast<float>(i), 28};
    Sprite(Element(world, "Slot" + std::to_string(i), cell.objStarContainer, at, {54, 54}), "star-empty")->raycastTarget = false;
    GameObject* lit = Element(world, "Star" + std::to_string(i), cell.objStarContainer, at, {54, 54});
    Sprite(lit, "star")->raycastTarget = false;
    // Collected from left to right, so index 0 is the first star. Each lit star covers its empty
    // slot, which shows again when the lit one is hidden.
    cell.objStarActives.push_back(lit);
  }
}

void BuildActions(World& world, GameObject* row, SongItemControl& cell) {
  cell.objOpen = ActionButton(world, row, "OnBtnPlay", "button-green", "play", "PLAY");
  Pressable(cell.objOpen)->onClick.AddListener(&cell, &SongItemControl::OnBtnPlay);
  cell.objVideo = ActionButton(world, row, "OnBtnVideo", "button-purple", "video", "FREE");
  Pressable(cell.objVideo)->onClick.AddListener(&cell, &SongItemControl::OnBtnVideo);
  cell.objCurrency = ActionButton(world, row, "OnBtnCurrency", "button-yellow", "coin", "0", &cell.txtValueCurrency);
  Pressable(cell.objCurrency)->onClick.AddListener(&cell, &SongItemControl::OnBtnCurrency);
  cell.objUpload = ActionButton(world, row, "OnBtnUpLoad", "button-blue", "plus", "ADD");
  Pressable(cell.objUpload)->onClick.AddListener(&cell, &SongItemControl::OnBtnUpLoad);
  // Centred near the top right corner of the upload button and overhanging it. As a child it
  // disappears with the button, and a tap on it goes to the button below.
  cell.btnVideoUpLoad = Element(world, "UploadVideo", cell.objUpload, {kActionSize.x - 12, kActionSize.y - 8}, {64, 64});
  Sprite(cell.btnVideoUpLoad, "video-badge")->raycastTarget = false;
  // Spans x 668 to 756, between the end of the name at 650 and the action button's left edge at
  // 765; widening any of the three makes them overlap.
  cell.objRecycle = Element(world, "OnBtnRecycle", row, {712, kMid}, {88, 88});
  Sprite(cell.objRecycle, "trash", kDeleteTint);
  Pressable(cell.objRecycle)->onClick.AddListener(&cell, &SongItemControl::OnBtnRecycle);
}
}  // namespace

SongMenuElement* BuildSongRowTemplate(World& world, GameObject* parent) {
  GameObject* row = world.CreateObject("SongItem", parent);
  auto* rt = row->AddComponent<RectTransform>();
  // Both anchors are the same point, the parent's top centre, so the size delta is the row's real
  // size: 1000 x 184, which leaves 16 of each 200 pitch as a gap.
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});
  rt->SetSizeDelta({kRowWidth, kHomeRowHeight - 16});
  auto* element = row->AddComponent<SongMenuElement>();
  // The cell has to exist before the parts are built, because the helpers store their objects in
  // its fields and bind the buttons to it.
  auto* cell = row->AddComponent<SongItemControl>();
  element->songItemControl = cell;
  // Made before the background so that it lies behind it; being 40 wider than the row, it shows 20
  // on either side as a glow.
  cell->objSelected = Element(world, "Selected", row, {kRowWidth / 2, kMid - 4}, {kRowWidth + 40, kHomeRowHeight + 22});
  Sprite(cell->objSelected, "row-glow")->raycastTarget = false;
  GameObject* background = Cover(world, "Background", row);
  cell->imgBgSong = Sprite(background, "row-open");
  // The whole row answers like the disc: a tap that no button on top takes also selects and
  // previews the song.
  Pressable(background)->onClick.AddListener(cell, &SongItemControl::OnBtnPlayMusicBackGround);
  BuildDisc(world, row, *cell);
  BuildNameAndStars(world, row, *cell);
  // Lies over the area of the name, hint and stars, so it stands in for them and isn't shown
  // beside them. The subtitle is its child and is shown or hidden with it.
  GameObject* upload = Element(world, "UploadLabel", row, {kTextLeft + 230, kMid + 24}, {520, 70});
  cell->txtUploadSong = Label(upload, "Play my song", 52, Text::Alignment::MiddleLeft, kName);
  GameObject* subtitle = Element(world, "Subtitle", upload, {260, -30}, {520, 50});
  Fitted(Label(subtitle, "Add an MP3 from your phone", 32, Text::Alignment::MiddleLeft, kHint), 26);
  BuildActions(world, row, *cell);
  row->SetActive(false);
  return element;
}

}  // namespace trilane
