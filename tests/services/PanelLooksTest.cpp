/*
 * Renders the dialogs and the settings into offscreen pictures and judges them by sampled pixels,
 * compared with another picture or channel against channel, so no reference images are needed. A
 * test puts a panel into a state, steps a frame, draws and then probes. Layout is in canvas units,
 * 1080 across with y going up, while pictures are 540 pixels across with y going down, so a probe
 * taken from a rectangle is halved and flipped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/StringUtility.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "menus/CofirmPanel.h"
#include "menus/NotifyPanel.h"
#include "render/OffscreenTarget.h"
#include "render/Renderer.h"
#include "scenes/DialogPanels.h"
#include "scenes/SettingPanelScene.h"
#include "services/SettingPanel.h"
#include "scenes/UiWidgets.h"
#include "tests/services/ServicesFixture.h"

namespace trilane {
namespace {

constexpr int kWidth = 540, kHeight = 960;
// Its mean brightness is about 0.67, which leaves plenty of room for a dialog's dimming to show.
constexpr Color kScreenBelow{0.9f, 0.8f, 0.3f};

float Brightness(Color c) { return (c.r + c.g + c.b) / 3; }

// The dialogs and the settings over a bright screen, drawn by the software renderer.
// With TRILANE_SCREEN_DIR set, the pictures are also kept there to be looked at.
class DialogLooks : public ServicesFixture {
 protected:
  DialogPanels panels;
  SettingPanel* settings = nullptr;

  void SetUp() override {
    // Set before the build so that the canvases are laid out for the picture's size.
    world.screen().width = kWidth;
    world.screen().height = kHeight;
    world.Build([this] {
      world.CreateObject("EventSystem")->AddComponent<EventSystem>();
      GameObject* screen = world.CreateObject("Screen");
      screen->AddComponent<Canvas>();
      widgets::Sprite(widgets::Cover(world, "Background", screen), "", kScreenBelow);
      settings = BuildSettingPanel(world, screen)->GetComponent<SettingPanel>();
      panels = BuildDialogPanels(world);
    });
    Frames(1);
  }

  // Draws the world as it stands, without stepping it. The caller owns the picture and can hold
  // several at once to compare them.
  std::unique_ptr<OffscreenTarget> Draw(const std::string& name) {
    auto target = OffscreenTarget::Create(kWidth, kHeight);
    EXPECT_TRUE(target.ok()) << target.error();
    Renderer renderer(target.value()->renderer());
    renderer.Render(world);
    // The result is ignored: a picture that cannot be saved does not fail the test.
    if (const char* dir = std::getenv("TRILANE_SCREEN_DIR")) (void)target.value()->SavePng(std::string(dir) + "/" + name);
    return std::move(target.value());
  }
};

TEST_F(DialogLooks, AQuestionDimsTheScreenAndShowsItsCardAndButtons) {
  const auto before = Draw("no-dialog.png");
  panels.confirm->Show("Do you want delete?\nMorning Lights", [](bool) {});
  Frames(1);
  const auto frame = Draw("confirm.png");
  // A corner pixel, well away from the card, must lose more than half its brightness.
  EXPECT_LT(Brightness(frame->PixelAt(20, 20)), Brightness(before->PixelAt(20, 20)) / 2);
  // In pixels: OK is probed at (430, 585) and Cancel at (110, 585). Comparing red with green
  // leaves the exact shades free to change.
  const Color ok = frame->PixelAt(kWidth / 2 + 160, kHeight / 2 + 105);  // the OK button, right of centre
  EXPECT_GT(ok.g, ok.r) << "OK is green";
  const Color cancel = frame->PixelAt(kWidth / 2 - 160, kHeight / 2 + 105);
  EXPECT_GT(cancel.r, cancel.g) << "Cancel is red";
}

// A notice too long for one line wraps into two, both drawn.
TEST_F(DialogLooks, ANoticeShowsEveryLineOfItsText) {
  const auto empty = Draw("notice-empty.png");
  // The same notice without text. Subtracting it below leaves just what the text adds, whatever
  // the card looks like.
  panels.notify->ShowNotify("");
  Frames(1);
  const auto blank = Draw("notice-blank.png");
  panels.notify->ShowNotify(StringUtility::NotifyAds);
  Frames(1);
  const auto frame = Draw("notice.png");
  const Rect area = panels.notify->textContent->gameObject().GetComponent<RectTransform>()->worldRect();
  const float scale = static_cast<float>(kWidth) / 1080;
  // Counts samples that the text makes brighter by more than 0.3. Steps of 4 and 2 units are 2
  // pixels across and 1 down at this scale.
  auto textPixels = [&](float fromY, float toY) {  // canvas heights within the text's area
    int count = 0;
    for (float x = area.x; x < area.x + area.width; x += 4)
      for (float y = fromY; y < toY; y += 2) {
        const int px = static_cast<int>(x * scale), py = kHeight - 1 - static_cast<int>(y * scale);
        count += Brightness(frame->PixelAt(px, py)) - Brightness(blank->PixelAt(px, py)) > 0.3f;
      }
    return count;
  };
  // Canvas heights grow upwards, so the first line is looked for above the middle and the second
  // below it.
  const float middle = area.y + area.height / 2;
  EXPECT_GT(textPixels(middle, middle + 70), 40) << "first line";
  EXPECT_GT(textPixels(middle - 70, middle), 40) << "second line";
  EXPECT_LT(Brightness(frame->PixelAt(20, 20)), Brightness(empty->PixelAt(20, 20)) / 2);
}

// The switch of a setting that is on is green, of one that is off grey.
TEST_F(DialogLooks, TheSettingsShowEachSwitchInItsState) {
  (void)prefs.SetInt(StringUtility::PlayerPerfabsKeySound, 1);
  // With 1 stored for the sound its switch must come out off, while the music, with nothing stored
  // here, is on.
  settings->gameObject().SetActive(true);
  Frames(1);
  const auto frame = Draw("settings.png");
  auto switchColour = [&](const Image* image) {
    const Rect at = image->gameObject().GetComponent<RectTransform>()->worldRect();
    const float scale = static_cast<float>(kWidth) / 1080;
    // Probing at 20% or 80% of the width keeps the knob out of the sample: a switch at 600, 100
    // wide, is read at 620 when on and at 680 when off.
    const Vector2 left{at.x + at.width * 0.2f, at.y + at.height / 2};  // beside the knob when on, under it when off
    const Vector2 right{at.x + at.width * 0.8f, at.y + at.height / 2};
    const Vector2 probe = image->sprite == "switch-on" ? left : right;
    return frame->PixelAt(static_cast<int>(probe.x * scale), kHeight - 1 - static_cast<int>(probe.y * scale));
  };
  const Color music = switchColour(settings->imgStateMusic);
  const Color sound = switchColour(settings->imgStateSound);
  // The two limits do not meet, so no colour could pass for both green and grey.
  EXPECT_GT(music.g, music.r + 0.2f) << "on: green";
  EXPECT_LT(std::abs(sound.g - sound.r), 0.15f) << "off: grey";
}

}  // namespace
}  // namespace trilane
