// The audio calibration on the 1080 x 1920 portrait canvas: a dark veil over the whole
// screen and a tall card in the middle, the tap pad filling most of it.
#include "scenes/CalibrationPanel.h"

#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "scenes/DialogPanels.h"
#include "scenes/UiWidgets.h"
#include "services/AudioCalibrationPanel.h"

namespace trilane {

using namespace widgets;

namespace {
constexpr Color kVeil{0.02f, 0.02f, 0.08f, 0.8f};
constexpr Color kPad{0.3f, 0.24f, 0.6f};
constexpr Color kText{1, 1, 1};
constexpr Color kHint{0.72f, 0.74f, 0.95f};
constexpr Color kOffset{1.0f, 0.85f, 0.35f};
constexpr Color kWarning{1.0f, 0.55f, 0.4f};
constexpr Vector2 kCardSize{900, 1500};
constexpr Vector2 kButton{250, 120};
constexpr float kBeatSeconds = 0.5f;  // 120 clicks a minute

// Adds one captioned button that calls the given panel method on a press or on any of its keys.
// Positions count from the parent's lower left corner, so half the size centres the caption, with
// 4 more to lift it slightly.
void CardButton(World& world, GameObject* card, const char* name, Vector2 at, Vector2 size, const char* sprite,
                const char* caption, std::vector<std::string> keys, AudioCalibrationPanel* panel,
                void (AudioCalibrationPanel::*handler)()) {
  GameObject* button = Element(world, name, card, at, size);
  Sprite(button, sprite);
  Pressable(button, std::move(keys))->onClick.AddListener(panel, handler);
  Label(Element(world, "Caption", button, {size.x / 2, size.y / 2 + 4}, size), caption, 50,
        Text::Alignment::MiddleCenter, kText);
}
}  // namespace

AudioCalibrationPanel* BuildAudioCalibrationPanel(World& world, GameObject* parent) {
  GameObject* root = parent ? Cover(world, "AudioCalibrationPanel", parent) : world.CreateObject("AudioCalibrationPanel");
  root->AddComponent<Canvas>()->sortingOrder = kCalibrationCanvasOrder;
  GameObject* veil = Cover(world, "Veil", root);
  Veil(veil, kVeil);
  GameObject* card = BuildDialogCard(world, veil, {540, 960}, kCardSize);

  auto* panel = root->AddComponent<AudioCalibrationPanel>();
  panel->beatSeconds = kBeatSeconds;
  panel->clickTrack = root->AddComponent<AudioSource>();
  const float top = kCardSize.y;
  Label(Element(world, "Title", card, {kCardSize.x / 2, top - 90}, {800, 90}), "Audio timing", 68,
        Text::Alignment::MiddleCenter, kText);
  Text* hint = Label(Element(world, "Hint", card, {kCardSize.x / 2, top - 200}, {800, 130}),
                     "Tap the pad in time with the clicks you hear", 42, Text::Alignment::MiddleCenter, kHint);
  hint->wrap = true;
  panel->textTaps = Label(Element(world, "TextTaps", card, {kCardSize.x / 2, top - 300}, {800, 60}), "", 44,
                          Text::Alignment::MiddleCenter, kHint);
  panel->textOffset = Label(Element(world, "TextOffset", card, {kCardSize.x / 2, top - 390}, {800, 90}), "", 64,
                            Text::Alignment::MiddleCenter, kOffset);

  panel->objNoSound = Element(world, "NoSound", card, {kCardSize.x / 2, 1010}, {820, 100});
  Label(panel->objNoSound, "No sound device is playing: there are no clicks to hear", 38,
        Text::Alignment::MiddleCenter, kWarning)
      ->wrap = true;

  GameObject* pad = Element(world, "TapPad", card, {kCardSize.x / 2, 640}, {760, 640});
  Sprite(pad, "panel", kPad);
  Pressable(pad, {"space"})->onClick.AddListener(panel, &AudioCalibrationPanel::Tap);
  Label(Element(world, "Caption", pad, {380, 320}, {700, 140}), "TAP", 110, Text::Alignment::MiddleCenter, kText);

  CardButton(world, card, "Earlier", {170, 230}, kButton, "button-purple", "-5 ms", {"left"}, panel,
             &AudioCalibrationPanel::NudgeEarlier);
  CardButton(world, card, "Later", {kCardSize.x - 170, 230}, kButton, "button-purple", "+5 ms", {"right"}, panel,
             &AudioCalibrationPanel::NudgeLater);
  CardButton(world, card, "Close", {230, 95}, kButton, "button-red", "Close", {"escape"}, panel,
             &AudioCalibrationPanel::Close);
  CardButton(world, card, "Keep", {kCardSize.x - 230, 95}, kButton, "button-green", "Keep", {"return"}, panel,
             &AudioCalibrationPanel::Keep);
  return panel;
}

}  // namespace trilane
