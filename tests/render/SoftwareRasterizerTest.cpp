/*
 * Checks the software rasterizer pixel by pixel, mostly against SDL's own triangle filler.
 * TwoTargets gives both the same background, Draw sends them the same vertices and clip, and
 * Compare counts the pixels that differ. The edge test draws with our rasterizer alone, since it
 * compares pixels within one picture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "render/OffscreenTarget.h"
#include "render/SoftwareRasterizer.h"

namespace trilane {
namespace {

constexpr int kSize = 64;

// Two pictures of the same size, one filled by SDL's own triangle filler, one by ours.
struct TwoTargets {
  std::unique_ptr<OffscreenTarget> sdl = OffscreenTarget::Create(kSize, kSize).value();
  std::unique_ptr<OffscreenTarget> ours = OffscreenTarget::Create(kSize, kSize).value();

  TwoTargets() {
    for (OffscreenTarget* t : {sdl.get(), ours.get()}) {
      SDL_SetRenderDrawColor(t->renderer(), 30, 60, 90, 255);
      SDL_RenderClear(t->renderer());
      // Our rasterizer writes to the surface directly, so the clear must be carried out first;
      // left in SDL's queue, it could later wipe out the triangles.
      SDL_RenderFlush(t->renderer());
    }
  }

  void Draw(const std::vector<SDL_Vertex>& v, const SDL_Rect& clip = {0, 0, kSize, kSize}) {
    // Without a texture, SDL blends geometry by the renderer's draw mode, which starts as no
    // blending; translucent triangles would then simply replace the background.
    SDL_SetRenderDrawBlendMode(sdl->renderer(), SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(sdl->renderer(), &clip);
    // With no index list, each three consecutive vertices form one triangle.
    SDL_RenderGeometry(sdl->renderer(), nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
    SDL_RenderFlush(sdl->renderer());
    SoftwareRasterizer::Draw(ours->surface(), clip, v.data(), v.size());
  }

  // The largest difference of any channel at any pixel, in 0..255, and how many pixels
  // differ by more than `tolerance` (SDL and we may disagree on a pixel along an edge).
  void Compare(int tolerance, int& worst, int& differing) const {
    worst = 0;
    differing = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const Color a = sdl->PixelAt(x, y), b = ours->PixelAt(x, y);
        const float d = std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b), std::fabs(a.a - b.a)});
        // Channels run from 0 to 1, so this turns the difference into whole 8-bit steps: 0.0118
        // becomes 3, which a tolerance of 3 still accepts.
        const int step = static_cast<int>(std::lround(d * 255));
        worst = std::max(worst, step);
        differing += step > tolerance ? 1 : 0;
      }
  }
};

SDL_Vertex V(float x, float y, SDL_Color c) { return {{x, y}, c, {0, 0}}; }

TEST(SoftwareRasterizer, FillsTrianglesAsSdlDoes) {
  struct Case {
    const char* what;
    std::vector<SDL_Vertex> triangles;
  };
  const SDL_Color red{220, 40, 30, 255}, green{20, 200, 60, 255}, blue{10, 30, 240, 255};
  const Case cases[] = {
      {"one flat colour", {V(3, 2, red), V(60, 10, red), V(20, 58, red)}},
      {"colours blended across", {V(3, 2, red), V(60, 10, green), V(20, 58, blue)}},
      {"translucent over the background", {V(0, 0, {255, 255, 255, 100}), V(64, 0, {255, 255, 255, 100}), V(0, 64, {0, 0, 0, 0})}},
      {"painter's order", {V(3, 2, red), V(60, 10, red), V(20, 58, red), V(10, 40, {0, 0, 255, 128}),
                           V(50, 30, {0, 0, 255, 128}), V(60, 62, {0, 0, 255, 128})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh targets for each case keep earlier triangles out of the comparison.
    TwoTargets targets;
    targets.Draw(c.triangles);
    int worst = 0, differing = 0;
    targets.Compare(3, worst, differing);
    EXPECT_LT(differing, kSize) << "no more than an edge's worth of pixels may differ; worst " << worst;
  }
}

TEST(SoftwareRasterizer, TrianglesSharingAnEdgeNeitherOverlapNorLeaveAGap) {
  TwoTargets targets;
  const SDL_Color half{255, 255, 255, 128};
  // A square cut along its diagonal, both halves translucent: a pixel covered twice would
  // come out lighter, one missed would keep the background.
  const std::vector<SDL_Vertex> square = {V(4.3f, 4.7f, half), V(59.6f, 4.7f, half), V(59.6f, 59.2f, half),
                                          V(4.3f, 4.7f, half), V(59.6f, 59.2f, half), V(4.3f, 59.2f, half)};
  // White at 128/255 over the background's red of 30/255 gives about 0.56. A second coverage would
  // raise that to about 0.78, and a gap would leave 0.12, both far outside the tolerance below.
  SoftwareRasterizer::Draw(targets.ours->surface(), {0, 0, kSize, kSize}, square.data(), square.size());
  const Color inside = targets.ours->PixelAt(30, 10);
  // The cut runs from (4.3, 4.7) to (59.6, 59.2), within half a pixel of x = y, so pixel (i, i)
  // lies on it or right beside it. The range stays clear of the square's outer edges.
  for (int i = 6; i < 58; ++i) {
    const Color onDiagonal = targets.ours->PixelAt(i, i);
    EXPECT_NEAR(onDiagonal.r, inside.r, 1.5f / 255) << "pixel " << i;
    EXPECT_NEAR(onDiagonal.b, inside.b, 1.5f / 255) << "pixel " << i;
  }
  // Without this, a square that was never drawn would pass, since all the pixels compared would be
  // background.
  EXPECT_GT(inside.r, 0.5f);
}

TEST(SoftwareRasterizer, LeavesEverythingOutsideTheClipAlone) {
  TwoTargets targets;
  const SDL_Color white{255, 255, 255, 255};
  // The clip covers pixels 16 to 47 both ways; 48 is the first one outside.
  const SDL_Rect clip{16, 16, 32, 32};
  // The long edge runs along x + y = 190, beyond the far corner of the picture, so only the clip
  // can hold pixels back.
  const std::vector<SDL_Vertex> cover = {V(-10, -10, white), V(200, -10, white), V(-10, 200, white)};
  targets.Draw(cover, clip);
  EXPECT_EQ(targets.ours->PixelAt(15, 20), targets.sdl->PixelAt(15, 20));
  EXPECT_EQ(targets.ours->PixelAt(16, 16), Color::white());
  EXPECT_EQ(targets.ours->PixelAt(47, 47), Color::white());
  EXPECT_NE(targets.ours->PixelAt(48, 47), Color::white());
  EXPECT_NE(targets.ours->PixelAt(30, 48), Color::white());
}

}  // namespace
}  // namespace trilane
