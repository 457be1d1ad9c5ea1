/*
 * Renders the end-of-level panels offscreen over a live level, saves each picture and judges most
 * of them by one pixel in the middle of the screen. The fixture brings a panel up, Picture draws
 * the world as it stands at that moment, and the colour it returns tells whether the panel's own
 * light art is there. The waits between pictures matter, because the countdown panels go away by
 * themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/SongGameManager.h"
#include "core/StringUtility.h"
#include "render/OffscreenTarget.h"
#include "render/Renderer.h"
#include "tests/levelend/LevelEndFixture.h"

namespace trilane {
namespace {

constexpr int kWidth = 540, kHeight = 960;

// Each panel drawn over a level as the player sees it, kept as build/levelend-NAME.png
// for looking at. A panel draws its own art over the dimmed level: the middle of the
// screen is neither the level below nor empty.
class LevelEndPictures : public LevelEndFixture {
 protected:
  // The world's screen gets the size of the render target, so the pixel read at 270, 480 is the
  // middle of the screen.
  void SetUp() override {
    world.screen().width = kWidth;
    world.screen().height = kHeight;
  }
  Color Picture(const std::string& name) {
    auto target = OffscreenTarget::Create(kWidth, kHeight);
    EXPECT_TRUE(target) << target.error();
    Renderer(target.value()->renderer()).Render(world);
    EXPECT_TRUE(target.value()->SavePng(TRILANE_BIN_DIR "/../levelend-" + name + ".png"));
    return target.value()->PixelAt(kWidth / 2, kHeight / 2);
  }
  static float Brightness(Color c) { return c.r + c.g + c.b; }
};

TEST_F(LevelEndPictures, TheResultOfAWinAndOfALoss) {
  auto* catalogue = world.CreateObject("SongGameManager")->AddComponent<SongGameManager>();
  const std::pair<const char*, const char*> songs[] = {{"Neon Highway", StringUtility::TypeSongVideo},
                                                       {"Brass Pockets", StringUtility::TypeSongCurrency}};
  int theme = 4;
  for (const auto& [name, type] : songs) {
    auto song = std::make_shared<ItemGame>();
    song->path = song->name = name;
    song->type = type;
    song->currency = 150;
    song->theme = theme++;
    catalogue->songOfficeSong.Add(song);
  }
  Open(Mode::Slash);
  EndWith(3, 186, 42);
  SeeResult();
  // With the three channels added, white comes to about 3; 2.5 allows a slight tint but not a
  // dimmed level.
  EXPECT_GT(Brightness(Picture("result-win")), 2.5f) << "the white card";
  Tap("ResultPanel/Buttons/DoReplay");
  EndWith(1, 23, 3);
  SeeResult();
  EXPECT_GT(Brightness(Picture("result-loss")), 2.5f);
  (void)prefs.SetInt(std::string(StringUtility::PlayerPerfabsKeyCurrency), 1000);
  // 1000 coins cover the price of 150, so the tap opens the mode choice instead of a notice.
  Tap("ResultPanel/Song2/OnBtnNextSongCurrency");
  ASSERT_TRUE(Shown("ChoseTypePanel"));
  Picture("mode-choice");
  Tap("ChoseTypePanel/Close");
  EXPECT_FALSE(Shown("ChoseTypePanel")) << "the mode choice is on top, its close button takes the tap";
}

TEST_F(LevelEndPictures, TheContinueOfferThePauseAndTheResumeCountdown) {
  Open(Mode::Archer);
  TapToStart();
  ASSERT_TRUE(RunUntilClock(3));
  Key("escape");
  EXPECT_GT(Brightness(Picture("pause")), 2.0f) << "the pause card";
  Key("escape");
  // Half a second in, the countdown still reads 3. The 3 s after the picture outlast the remaining
  // 2.5, so play runs again before the hearts go.
  Seconds(0.5f);
  const Color resume = Picture("resume");
  EXPECT_GT(resume.r, 0.8f) << "the white 3 in the middle";
  Seconds(3);
  for (int i = 0; i < 3; ++i) level().MinusHeart();
  // Four of the offer's five seconds: late enough for no thanks to be showing, a second before the
  // result takes over.
  Seconds(4);
  const Color offer = Picture("continue");
  EXPECT_GT(offer.r, 0.8f) << "the white seconds in the ring";
}

}  // namespace
}  // namespace trilane
