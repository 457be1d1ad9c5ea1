#include "render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdint>

#include "render/Damage.h"

namespace trilane {
namespace {

constexpr float kFixedOne = 65536.0f;  // colour channels interpolate in 16.16 fixed point

// How the surface packs a pixel.
struct PixelLayout {
  int rShift, gShift, bShift;
  uint32_t aMask;
  uint32_t freeBits;

  explicit PixelLayout(const SDL_PixelFormat& f)
      : rShift(f.Rshift), gShift(f.Gshift), bShift(f.Bshift), aMask(f.Amask), freeBits(~(f.Rmask | f.Gmask | f.Bmask)) {}

  [[nodiscard]] uint32_t Pack(uint32_t r, uint32_t g, uint32_t b) const {
    return (r << rShift) | (g << gShift) | (b << bShift) | aMask;
  }
  // With every bit the channels leave free set, so a blend also raises the alpha channel.
  [[nodiscard]] uint32_t PackWithAlpha(uint32_t r, uint32_t g, uint32_t b) const {
    return (r << rShift) | (g << gShift) | (b << bShift) | freeBits;
  }
};

// A sliver of a triangle can have a steep gradient; beyond a channel's range it only clamps.
inline int32_t ToFixed(float channel) { return static_cast<int32_t>(std::clamp(channel, -512.0f, 512.0f) * kFixedOne); }

inline uint32_t Channel(int32_t fixed) { return static_cast<uint32_t>(std::clamp(fixed >> 16, 0, 255)); }

// One channel across the triangle: value = at + dx * (x - x0) + dy * (y - y0).
struct Gradient {
  float at, dx, dy;
};

// The first whole number at or above v (std::ceil is a library call without SSE4.1, and
// it is taken twice a row).
inline int Ceil(float v) {
  v = std::clamp(v, -1e8f, 1e8f);  // a vertex far off the screen stays a whole number
  const int i = static_cast<int>(v);
  return v > static_cast<float>(i) ? i + 1 : i;
}

struct Edge {
  Edge(SDL_FPoint from, SDL_FPoint to)
      : x0(from.x), y0(from.y), slope(to.y != from.y ? (to.x - from.x) / (to.y - from.y) : 0) {}
  float x0, y0, slope;
  [[nodiscard]] float XAt(float y) const { return x0 + slope * (y - y0); }
};

class TriangleFill {
 public:
  TriangleFill(SDL_Surface& surface, const SDL_Rect& clip, const PixelLayout& layout, const Damage* damage)
      : surface_(surface), clip_(clip), layout_(layout), damage_(damage) {}

  void Fill(const SDL_Vertex* v) {
    const float area = (v[1].position.x - v[0].position.x) * (v[2].position.y - v[0].position.y) -
                       (v[2].position.x - v[0].position.x) * (v[1].position.y - v[0].position.y);
    if (std::fabs(area) < 1e-6f) return;
    const SDL_Rect box = PixelBox(v);
    if (damage_ && (box.w <= 0 || box.h <= 0 || !damage_->Intersects(box))) return;
    SetUpGradients(v, area);
    const SDL_Vertex* byY[3] = {&v[0], &v[1], &v[2]};
    std::sort(byY, byY + 3, [](const SDL_Vertex* a, const SDL_Vertex* b) { return a->position.y < b->position.y; });
    const SDL_FPoint top = byY[0]->position, mid = byY[1]->position, bottom = byY[2]->position;
    const Edge longEdge(top, bottom), upper(top, mid), lower(mid, bottom);
    const int yStart = std::max(clip_.y, Ceil(top.y - 0.5f));
    const int yEnd = std::min(clip_.y + clip_.h, Ceil(bottom.y - 0.5f));
    for (int y = yStart; y < yEnd; ++y) {
      int first = clip_.x, last = clip_.x + clip_.w;
      if (damage_) {  // a row whose damage lies beside the triangle (and a column more) is passed over
        damage_->Columns(y, first, last);
        if (first >= last || first > box.x + box.w || last < box.x) continue;
      }
      const float centre = static_cast<float>(y) + 0.5f;
      const float a = longEdge.XAt(centre);
      const float b = centre < mid.y ? upper.XAt(centre) : lower.XAt(centre);
      Span(y, std::min(a, b), std::max(a, b), first, last);
    }
  }

 private:
  // The pixels whose centres the triangle's bounds hold, inside the clip: a triangle none of
  // whose box is damaged is not set up at all.
  [[nodiscard]] SDL_Rect PixelBox(const SDL_Vertex* v) const {
    const float left = std::min({v[0].position.x, v[1].position.x, v[2].position.x});
    const float right = std::max({v[0].position.x, v[1].position.x, v[2].position.x});
    const float top = std::min({v[0].position.y, v[1].position.y, v[2].position.y});
    const float bottom = std::max({v[0].position.y, v[1].position.y, v[2].position.y});
    const int x0 = std::max(clip_.x, Ceil(left - 0.5f)), x1 = std::min(clip_.x + clip_.w, Ceil(right - 0.5f));
    const int y0 = std::max(clip_.y, Ceil(top - 0.5f)), y1 = std::min(clip_.y + clip_.h, Ceil(bottom - 0.5f));
    return {x0, y0, x1 - x0, y1 - y0};
  }

  void SetUpGradients(const SDL_Vertex* v, float area) {
    const float ex1 = v[1].position.x - v[0].position.x, ey1 = v[1].position.y - v[0].position.y;
    const float ex2 = v[2].position.x - v[0].position.x, ey2 = v[2].position.y - v[0].position.y;
    const Uint8 SDL_Color::*channels[4] = {&SDL_Color::r, &SDL_Color::g, &SDL_Color::b, &SDL_Color::a};
    for (int i = 0; i < 4; ++i) {
      const float c0 = v[0].color.*channels[i], c1 = v[1].color.*channels[i], c2 = v[2].color.*channels[i];
      gradients_[i] = {c0, ((c1 - c0) * ey2 - (c2 - c0) * ey1) / area, ((c2 - c0) * ex1 - (c1 - c0) * ex2) / area};
    }
    origin_ = v[0].position;
    // Each row steps as far as this; only a span wider than the clip could need less.
    const int32_t gentlest = INT32_MAX / (clip_.w + 1) / 2;
    stepsInRange_ = true;
    for (int i = 0; i < 4; ++i) {
      steps_[i] = ToFixed(gradients_[i].dx);
      stepsInRange_ = stepsInRange_ && steps_[i] >= -gentlest && steps_[i] <= gentlest;
    }
    opaque_ = v[0].color.a == 255 && v[1].color.a == 255 && v[2].color.a == 255;
    const bool flat = std::all_of(gradients_, gradients_ + 4, [](const Gradient& g) { return g.dx == 0 && g.dy == 0; });
    flatOpaque_ = flat && opaque_;
    flatBlended_ = flat && !opaque_;
    const SDL_Color c = v[0].color;
    if (flatOpaque_) flatPixel_ = layout_.Pack(c.r, c.g, c.b);
    if (flatBlended_) {
      flatPixel_ = layout_.PackWithAlpha(c.r, c.g, c.b);
      flatWeight_ = Weight(c.a);
    }
  }

  // Pixels whose centres lie in [left, right) on row y, of the columns [first, last) (the
  // damage's, or the clip's). Only those are written, with the very values a whole span
  // gives them: the span's start, its gradient steps and their limit come from the clip
  // alone, and a written run steps on from there.
  void Span(int y, float left, float right, int first, int last) {
    const int xStart = std::max(clip_.x, Ceil(left - 0.5f));
    const int xEnd = std::min(clip_.x + clip_.w, Ceil(right - 0.5f));
    if (xStart >= xEnd) return;
    first = std::max(first, xStart);
    last = std::min(last, xEnd);
    if (first >= last) return;
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_.pixels) + static_cast<ptrdiff_t>(y) * surface_.pitch);
    if (flatOpaque_) {
      std::fill(row + first, row + last, flatPixel_);
      return;
    }
    if (flatBlended_) {
      FlatBlendedSpan(row + first, last - first);
      return;
    }
    const float px = static_cast<float>(xStart) + 0.5f - origin_.x, py = static_cast<float>(y) + 0.5f - origin_.y;
    int32_t value[4], step[4];
    for (int i = 0; i < 4; ++i) {
      value[i] = ToFixed(gradients_[i].at + gradients_[i].dx * px + gradients_[i].dy * py);
      step[i] = steps_[i];
    }
    if (!stepsInRange_) {
      const int32_t steepest = INT32_MAX / (xEnd - xStart + 1) / 2;  // value + x * step stays in range
      for (int32_t& s : step) s = std::clamp(s, -steepest, steepest);
    }
    for (int i = 0; i < 4; ++i) value[i] += (first - xStart) * step[i];
    if (opaque_)
      OpaqueSpan(row + first, last - first, value, step);
    else
      BlendedSpan(row + first, last - first, value, step);
  }

  // Most of a frame's pixels: written without a loop-carried sum so the compiler can do
  // several at once, and with the usual 32-bit layout (red, green, blue from the top byte
  // down) spelt out.
  void OpaqueSpan(uint32_t* out, int count, const int32_t* value, const int32_t* step) const {
    const int32_t r = value[0], g = value[1], b = value[2], dr = step[0], dg = step[1], db = step[2];
    if (layout_.rShift == 16 && layout_.gShift == 8 && layout_.bShift == 0) {
      const uint32_t alpha = layout_.aMask;
      for (int x = 0; x < count; ++x)
        out[x] = (Channel(r + x * dr) << 16) | (Channel(g + x * dg) << 8) | Channel(b + x * db) | alpha;
      return;
    }
    for (int x = 0; x < count; ++x) out[x] = layout_.Pack(Channel(r + x * dr), Channel(g + x * dg), Channel(b + x * db));
  }

  // dst = src * a + dst * (1 - a), two channels at a time (the 8-bit channels of a 32-bit
  // pixel sit on byte boundaries whatever their order); the destination's own alpha is
  // covered the same way, as by an opaque source channel.
  static uint32_t Blend(uint32_t dst, uint32_t sourceRb, uint32_t sourceAg, uint32_t keep) {
    const uint32_t rb = (((dst & 0xff00ffu) * keep + sourceRb) >> 8) & 0xff00ffu;
    const uint32_t ag = (((dst >> 8) & 0xff00ffu) * keep + sourceAg) & 0xff00ff00u;
    return rb | ag;
  }

  // Alpha 0..255 as a weight 0..256, so that the halves of a blend add up to 256.
  static uint32_t Weight(uint32_t alpha) { return alpha + (alpha >> 7); }

  void BlendedSpan(uint32_t* out, int count, int32_t* value, const int32_t* step) const {
    for (int x = 0; x < count; ++x) {
      const uint32_t w = Weight(Channel(value[3]));
      const uint32_t source = layout_.PackWithAlpha(Channel(value[0]), Channel(value[1]), Channel(value[2]));
      out[x] = Blend(out[x], (source & 0xff00ffu) * w, ((source >> 8) & 0xff00ffu) * w, 256 - w);
      for (int i = 0; i < 4; ++i) value[i] += step[i];
    }
  }

  // One translucent colour over the whole span: its weighted channels are worked out once.
  void FlatBlendedSpan(uint32_t* out, int count) const {
    if (flatWeight_ == 0) return;
    const uint32_t sourceRb = (flatPixel_ & 0xff00ffu) * flatWeight_;
    const uint32_t sourceAg = ((flatPixel_ >> 8) & 0xff00ffu) * flatWeight_;
    const uint32_t keep = 256 - flatWeight_;
    for (int x = 0; x < count; ++x) out[x] = Blend(out[x], sourceRb, sourceAg, keep);
  }

  SDL_Surface& surface_;
  const SDL_Rect clip_;
  const PixelLayout& layout_;
  const Damage* damage_;
  Gradient gradients_[4]{};
  SDL_FPoint origin_{};
  int32_t steps_[4]{};          // each channel's step along a row
  bool stepsInRange_ = true;    // no span can be wide enough for a step to need its limit
  bool opaque_ = true;
  bool flatOpaque_ = false;
  bool flatBlended_ = false;
  uint32_t flatPixel_ = 0;
  uint32_t flatWeight_ = 0;
};

}  // namespace

bool SoftwareRasterizer::Supports(const SDL_Surface* surface) {
  if (!surface || surface->format->BytesPerPixel != 4) return false;
  const SDL_PixelFormat& f = *surface->format;
  return f.Rloss == 0 && f.Gloss == 0 && f.Bloss == 0 && f.Rshift % 8 == 0 && f.Gshift % 8 == 0 && f.Bshift % 8 == 0;
}

void SoftwareRasterizer::Draw(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex* vertices, size_t count,
                              const Damage* damage) {
  if (!Supports(surface) || count < 3) return;
  SDL_Rect bounds{0, 0, surface->w, surface->h}, area;
  if (!SDL_IntersectRect(&clip, &bounds, &area)) return;
  const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
  const PixelLayout layout(*surface->format);
  TriangleFill fill(*surface, area, layout, damage);
  for (size_t i = 0; i + 2 < count; i += 3) fill.Fill(vertices + i);
  if (locked) SDL_UnlockSurface(surface);
}

void SoftwareRasterizer::FillRect(SDL_Surface* surface, const SDL_Rect& clip, const SDL_FRect& rect, SDL_Color color,
                                  const Damage* damage) {
  const SDL_FPoint a{rect.x, rect.y}, b{rect.x + rect.w, rect.y}, c{rect.x + rect.w, rect.y + rect.h},
      d{rect.x, rect.y + rect.h};
  const SDL_Vertex corners[6] = {{a, color, {}}, {b, color, {}}, {c, color, {}},
                                 {a, color, {}}, {c, color, {}}, {d, color, {}}};
  Draw(surface, clip, corners, 6, damage);
}

}  // namespace trilane
