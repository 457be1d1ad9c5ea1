#pragma once
#include <SDL2/SDL.h>

#include <cstddef>

namespace trilane {

class Damage;

// Fills the world's coloured triangles straight into a 32-bit surface, in the order given
// (painter's order), with the colours blended across each triangle and alpha blending
// where a vertex is not opaque. It stands in for SDL's software triangle filler, which
// divides per pixel and blends every translucent triangle through a temporary surface: at
// full resolution that took most of a frame. Pixel centres decide coverage (top-left
// rule), so triangles that share an edge neither overlap nor leave a gap.
class SoftwareRasterizer {
 public:
  // Surfaces of another depth, or whose channels are not whole bytes, are left alone
  // (the caller falls back to SDL's filler).
  [[nodiscard]] static bool Supports(const SDL_Surface* surface);
  // `count` vertices, three per triangle, in surface pixels; nothing outside `clip` changes.
  // With `damage`, only its pixels are written, each exactly as a whole draw writes it.
  static void Draw(SDL_Surface* surface, const SDL_Rect& clip, const SDL_Vertex* vertices, size_t count,
                   const Damage* damage = nullptr);
  // A plain rectangle of one colour, blended as the triangles are; with `damage`, only its
  // pixels are written.
  static void FillRect(SDL_Surface* surface, const SDL_Rect& clip, const SDL_FRect& rect, SDL_Color color,
                       const Damage* damage = nullptr);
};

}  // namespace trilane
