#include <gtest/gtest.h>

#include "render/OffscreenTarget.h"
#include "render/SpriteCache.h"

namespace trilane {
namespace {

constexpr int kSide = 120;
constexpr size_t kBudget = SpriteCache::kScreensKept * kSide * kSide * 4;

// A card growing in passes through a new size every frame: however many, the textures kept
// stay within a few screens' worth of pixels, and the ones in use stay drawn.
TEST(SpriteCache, ACardGrowingThroughManySizesKeepsFewScreensOfPixels) {
  auto target = OffscreenTarget::Create(kSide, kSide).value();
  SpriteCache cache(target->renderer());
  SDL_Texture* hand = cache.Get("hand", 20, 20, 1);
  ASSERT_NE(hand, nullptr);
  for (int frame = 0; frame < 60; ++frame) {
    const float side = 30 + 1.5f * static_cast<float>(frame);
    ASSERT_NE(cache.Get("target", side, side, 1), nullptr) << "frame " << frame;
    EXPECT_EQ(cache.Get("hand", 20, 20, 1), hand) << "a sprite drawn every frame is drawn again at frame " << frame;
    EXPECT_LE(cache.bytes(), kBudget) << "frame " << frame;
  }
  EXPECT_GT(cache.bytes(), kBudget / 2);  // what fits is kept
}

TEST(SpriteCache, ASpriteLetGoIsDrawnAgainWhenShownOnceMore) {
  auto target = OffscreenTarget::Create(kSide, kSide).value();
  SpriteCache cache(target->renderer());
  ASSERT_NE(cache.Get("target", 100, 100, 1), nullptr);
  for (int side = 40; side < 140; side += 8) ASSERT_NE(cache.Get("hand", static_cast<float>(side), 100, 1), nullptr);
  int w = 0, h = 0;
  SDL_Texture* again = cache.Get("target", 100, 100, 1);
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(SDL_QueryTexture(again, nullptr, nullptr, &w, &h), 0);
  EXPECT_EQ(w, 104);  // its size rounded up to whole 8 pixels, as before
  EXPECT_EQ(h, 104);
  EXPECT_LE(cache.bytes(), kBudget);
}

}  // namespace
}  // namespace trilane
