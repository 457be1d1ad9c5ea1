#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "engine/InputRecorder.h"
#include "engine/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "gameplay/AutoPlayer.h"
#include "menus/SongItemControl.h"
#include "menus/SpinAnimation.h"
#include "render/Damage.h"
#include "render/OffscreenTarget.h"
#include "render/Renderer.h"
#include "render/SdlCameraEffects.h"
#include "tests/support/HomeSceneFixture.h"
#include "tests/support/LevelFixture.h"

namespace trilane {
namespace {

constexpr int kWidth = 540, kHeight = 960;

// The first row where two pictures differ, or -1.
int FirstDifferentRow(const SDL_Surface& a, const SDL_Surface& b) {
  for (int y = 0; y < a.h; ++y)
    if (std::memcmp(static_cast<const uint8_t*>(a.pixels) + static_cast<ptrdiff_t>(y) * a.pitch,
                    static_cast<const uint8_t*>(b.pixels) + static_cast<ptrdiff_t>(y) * b.pitch,
                    static_cast<size_t>(a.w) * 4) != 0)
      return y;
  return -1;
}

// One renderer keeps its picture from frame to frame and draws only what changed; each
// frame is also drawn whole into a fresh picture. Every frame must match pixel for pixel.
// Returns the share of the picture the kept one drew again, frame by frame.
std::vector<double> KeptAgainstWhole(World& world, SdlCameraEffects& effects, int frames,
                                     const std::function<void(int)>& step) {
  auto kept = OffscreenTarget::Create(kWidth, kHeight).value();
  Renderer keeping(*kept);
  keeping.SetCameraEffects(&effects);
  std::vector<double> drawn;
  for (int frame = 0; frame < frames; ++frame) {
    step(frame);
    SdlCameraEffects sameFlash = effects;  // the whole frame shows the flash as it stands
    keeping.Render(world);
    drawn.push_back(static_cast<double>(keeping.lastDrawnPixels()) / (kWidth * kHeight));
    auto whole = OffscreenTarget::Create(kWidth, kHeight).value();
    Renderer fresh(*whole);
    fresh.SetCameraEffects(&sameFlash);
    fresh.Render(world);
    EXPECT_EQ(FirstDifferentRow(*kept->surface(), *whole->surface()), -1) << "frame " << frame;
  }
  return drawn;
}

class KeptFrames : public HomeSceneFixture {};

TEST_F(KeptFrames, TheHomeScreenDrawsOnlyWhatMovesAndMatchesAWholeFrame) {
  OpenHome({{"Song1.mp3"}, {"Song2.mp3"}, {"Song3.mp3"}, {"Song4.mp3"}});
  world.screen().width = kWidth;
  world.screen().height = kHeight;
  SdlCameraEffects effects;
  const std::vector<double> drawn = KeptAgainstWhole(world, effects, 40, [&](int frame) {
    if (frame == 20) Row(2)->animRotation->Play();  // a disc starts to spin
    if (frame == 30) Row(2)->animRotation->Stop();
    world.Step(kFrame);
  });
  EXPECT_EQ(drawn[0], 1.0);  // the first frame is drawn whole
  // The hero breathes above a still list: a small part of the screen is drawn again.
  for (int frame = 1; frame < 20; ++frame) EXPECT_LT(drawn[frame], 0.3) << "frame " << frame;
}

class KeptLevelFrames : public LevelFixture {
 protected:
  // A level of `mode` on the pictures' screen, waiting for its tap.
  void LoadOnTheScreen(Mode mode) {
    SetChart(Evenly(30, 1.5f, 8));
    world.screen().width = kWidth;
    world.screen().height = kHeight;
    Load(mode);
  }
};

bool CanvasParticlesPlay(const World& world) {
  for (const ParticleSystem* particles : world.FindObjectsOfType<ParticleSystem>())
    if (particles->isPlaying() && particles->gameObject().GetComponentInParent<Canvas>()) return true;
  return false;
}

// The bot plays, so kills throw bursts over the score; a lost heart flashes.
TEST_F(KeptLevelFrames, LevelsInPlayWithBurstsAndFlashesMatchAWholeFrame) {
  for (const Mode mode : {Mode::Archer, Mode::Slash}) {
    SCOPED_TRACE(mode == Mode::Slash ? "Slash" : "Archer");
    LoadOnTheScreen(mode);
    TapToStart();
    SdlCameraEffects effects;
    AutoPlayer bot(world, {});
    InputRecorder input;
    bool bursts = false;
    const std::vector<double> drawn = KeptAgainstWhole(world, effects, 200, [&](int frame) {
      if (frame == 40) effects.Flash({1, 0, 0, 0.6f}, 0.3f);  // as a lost heart flashes
      bot.Act(input);
      world.SetInput(input.TakeFrame());
      world.Step(1.0f / 60);
      bursts = bursts || CanvasParticlesPlay(world);
    });
    EXPECT_TRUE(bursts);
    if (mode == Mode::Archer) {
      EXPECT_LT(drawn[10], 1.0);  // the stage stands, the monsters run
    }
  }
}

// "TAP TO START" lies over the whole screen as a veil while the stage moves behind it: the
// veil is drawn again only where something moved, not whole each frame.
TEST_F(KeptLevelFrames, ALevelWaitingForItsTapDrawsOnlyWhatMovesUnderItsVeil) {
  for (const Mode mode : {Mode::Archer, Mode::Slash}) {
    SCOPED_TRACE(mode == Mode::Slash ? "Slash" : "Archer");
    LoadOnTheScreen(mode);
    ASSERT_TRUE(ui().tapPanel->activeSelf());
    SdlCameraEffects effects;
    const std::vector<double> drawn =
        KeptAgainstWhole(world, effects, 90, [&](int) { world.Step(1.0f / 60); });
    ASSERT_TRUE(ui().tapPanel->activeSelf());
    double most = 0;
    for (size_t frame = 1; frame < drawn.size(); ++frame) most = std::max(most, drawn[frame]);
    EXPECT_GT(most, 0.0);  // something moves: the veil is drawn again in part
    EXPECT_LT(most, 0.5);
  }
}

TEST(Damage, GrowsByBandsOfRowsInsideThePicture) {
  Damage damage;
  damage.Reset(100, 64);
  EXPECT_TRUE(damage.Empty());
  damage.Add({10, 0, 20, 32});  // whole bands, merged into one rectangle
  damage.Add({-5, 41, 8, 2});   // cut at the left edge, and its bands taken whole
  damage.Add({0, 70, 10, 10});  // below the picture: nothing
  const std::vector<SDL_Rect> rects = damage.Rects();
  ASSERT_EQ(rects.size(), 2u);
  const SDL_Rect top{10, 0, 20, 32}, cut{0, 40, 3, 4};
  EXPECT_TRUE(SDL_RectEquals(&rects[0], &top));
  EXPECT_TRUE(SDL_RectEquals(&rects[1], &cut));
  EXPECT_EQ(damage.Pixels(), 20 * 32 + 3 * 4);
  const SDL_Rect beside{30, 0, 5, 5}, inBand{2, 40, 1, 1}, cleanBand{0, 44, 100, 10};
  EXPECT_FALSE(damage.Intersects(beside));
  EXPECT_TRUE(damage.Intersects(inBand));
  EXPECT_FALSE(damage.Intersects(cleanBand));
}

}  // namespace
}  // namespace trilane
