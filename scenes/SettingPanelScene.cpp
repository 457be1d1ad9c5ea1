// The settings screen on the 1080 x 1920 portrait canvas: a veil over the home screen and a
// card with the title, three rows (icon, name, switch), the audio timing row (it opens the
// audio calibration), the rate button and the version.
#include "scenes/SettingPanelScene.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputGuard.h"
#include "scenes/CalibrationPanel.h"
#include "scenes/DialogPanels.h"
#include "scenes/UiWidgets.h"
#include "services/AudioCalibrationPanel.h"
#include "services/SettingPanel.h"

namespace trilane {

using namespace widgets;

namespace {
// The music browser uses 30 and the mode choice 20, so the settings lie over both.
constexpr int kCanvasOrder = 40;  // over the home screen and its top bar, under the dialogs
constexpr Color kRow{0.24f, 0.2f, 0.45f};
constexpr Color kTitle{1.0f, 0.86f, 0.35f};
constexpr Color kCaption{1, 1, 1};
constexpr Color kVersion{0.7f, 0.72f, 0.9f};
constexpr Vector2 kCardSize{900, 1360};
// Rows are centred on the 900 wide card, which leaves a margin of 50 on each side.
constexpr Vector2 kRowSize{800, 150};
constexpr Vector2 kSwitchSize{190, 96};

// One on/off setting as data. `handlerName` becomes the name of the switch object, `handler` is
// what a press calls, and `image` selects the panel's field that will point to the switch's
// picture.
struct SwitchRow {
  const char* handlerName;
  const char* icon;
  const char* caption;
  const char* key;
  float y;
  void (SettingPanel::*handler)();
  Image* SettingPanel::*image;
};

// Builds one row from its description. The row's background and icon take no taps, so only the
// switch itself reacts. In the 800 wide row the caption ends at x 560 and the switch starts at
// 575, which leaves little room for a longer caption.
void BuildSwitchRow(World& world, GameObject* card, SettingPanel* panel, const SwitchRow& row) {
  GameObject* back = Element(world, std::string(row.caption) + "Row", card, {kCardSize.x / 2, row.y}, kRowSize);
  Sprite(back, "rounded", kRow)->raycastTarget = false;
  Sprite(Element(world, "Icon", back, {90, kRowSize.y / 2}, {92, 92}), row.icon)->raycastTarget = false;
  Label(Element(world, "Caption", back, {370, kRowSize.y / 2}, {380, 90}), row.caption, 60, Text::Alignment::MiddleLeft,
        kCaption);
  GameObject* toggle = Element(world, row.handlerName, back, {kRowSize.x - 130, kRowSize.y / 2}, kSwitchSize);
  // Stores the new image in the field the row names, which gives the panel access to the picture.
  // It starts with the "on" sprite whatever the setting is, so the true state has to be drawn by
  // the panel afterwards.
  panel->*row.image = Sprite(toggle, panel->sprtOn);
  Pressable(toggle, {row.key})->onClick.AddListener(panel, row.handler);
}

// Opens the audio calibration, which lies over the settings on a canvas of its own.
void BuildAudioTimingRow(World& world, GameObject* card, AudioCalibrationPanel* calibration) {
  // Laid out like a switch row but built apart, because its button calls the calibration panel and
  // there is no state image to store.
  GameObject* back = Element(world, "AudioTimingRow", card, {kCardSize.x / 2, 510}, kRowSize);
  Sprite(back, "rounded", kRow)->raycastTarget = false;
  Sprite(Element(world, "Icon", back, {90, kRowSize.y / 2}, {92, 92}), "music")->raycastTarget = false;
  GameObject* caption = Element(world, "Caption", back, {370, kRowSize.y / 2}, {380, 90});
  // The caption is longer than those of the switches in the same 380 wide box, so it may shrink
  // from 60 down to 48 to stay on one line.
  Fitted(Label(caption, "Audio timing", 60, Text::Alignment::MiddleLeft, kCaption), 48);
  GameObject* open = Element(world, "AudioTiming", back, {kRowSize.x - 130, kRowSize.y / 2}, {190, 96});
  Sprite(open, "button-purple");
  Pressable(open, {"t"})->onClick.AddListener(calibration, &AudioCalibrationPanel::Show);
  Label(Element(world, "Caption", open, {95, 52}, {180, 80}), "TUNE", 44, Text::Alignment::MiddleCenter, kCaption);
}

// The icon and caption are children of the button, so they move with it and are placed in its 560
// x 140 space.
void BuildRateButton(World& world, GameObject* card, SettingPanel* panel) {
  GameObject* rate = Element(world, "RateUs", card, {kCardSize.x / 2, 300}, {560, 140});
  Sprite(rate, "button-yellow");
  Pressable(rate, {"r"})->onClick.AddListener(panel, &SettingPanel::RateUs);
  Sprite(Element(world, "Icon", rate, {110, 76}, {88, 88}), "star")->raycastTarget = false;
  Label(Element(world, "Caption", rate, {320, 76}, {360, 100}), "RATE US", 62, Text::Alignment::MiddleCenter,
        {0.45f, 0.25f, 0.0f});
}
}  // namespace

// Builds the tree from the back to the front: veil, card, then the card's contents. Everything
// except the audio calibration hangs under the returned root, so hiding that root hides the whole
// screen.
GameObject* BuildSettingPanel(World& world, GameObject* parent) {
  GameObject* root = Cover(world, "SettingPanel", parent);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = kCanvasOrder;
  canvas->blocksInputBelow = true;
  Veil(root, kDialogVeil);  // takes the taps meant for the home screen
  root->AddComponent<InputGuard>();
  auto* panel = root->AddComponent<SettingPanel>();
  // Both sprite names are set before the rows are built, because BuildSwitchRow copies `sprtOn`
  // into each switch image.
  panel->sprtOn = "switch-on";
  panel->sprtOff = "switch-off";

  GameObject* card = BuildDialogCard(world, root, {540, 980}, kCardSize);
  Label(Element(world, "Title", card, {kCardSize.x / 2, kCardSize.y - 110}, {700, 110}), "SETTINGS", 84,
        Text::Alignment::MiddleCenter, kTitle);
  GameObject* close = Element(world, "Close", card, {kCardSize.x - 70, kCardSize.y - 70}, {110, 110});
  Sprite(close, "close");
  Pressable(close, {"escape"})->onClick.AddListener(panel, &SettingPanel::Close);

  // Centres 180 apart with rows 150 high leave gaps of 30, and the audio timing row continues the
  // series at 690 - 180 = 510. In each entry the handler and the image must belong to the same
  // setting, or a switch would run one setting's handler while its picture is stored as another's.
  const std::vector<SwitchRow> rows = {
      {"ChangeStateMusic", "music", "Music", "m", 1050, &SettingPanel::ChangeStateMusic, &SettingPanel::imgStateMusic},
      {"ChangeStateSound", "speaker", "Sound", "s", 870, &SettingPanel::ChangeStateSound, &SettingPanel::imgStateSound},
      {"ChangeStateVibrate", "vibrate", "Vibration", "v", 690, &SettingPanel::ChangeStateVibrate,
       &SettingPanel::imgStateVibrate},
  };
  for (const SwitchRow& row : rows) BuildSwitchRow(world, card, panel, row);
  // The calibration is created first because the row's button needs it as its listener target. It
  // goes under `parent` and not under this root, so closing the settings does not hide it as a
  // child.
  BuildAudioTimingRow(world, card, BuildAudioCalibrationPanel(world, parent));
  BuildRateButton(world, card, panel);
  // Left empty here; the panel gets the label so that it can write the version.
  panel->txtVersion = Label(Element(world, "Version", card, {kCardSize.x / 2, 120}, {700, 60}), "", 40,
                            Text::Alignment::MiddleCenter, kVersion);
  return root;
}

}  // namespace trilane
