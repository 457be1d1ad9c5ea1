#pragma once
#include <algorithm>

#include "engine/Vector2.h"

namespace trilane {

// An axis-aligned rectangle in canvas units (x right, y up): the resolved place of a UI
// element, a clipping area.
struct Rect {
  float x = 0;  // left
  float y = 0;  // bottom
  float width = 0;
  float height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  [[nodiscard]] static constexpr Rect MinMax(Vector2 min, Vector2 max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
  }
  constexpr bool operator==(const Rect&) const = default;

  [[nodiscard]] constexpr Vector2 min() const { return {x, y}; }
  [[nodiscard]] constexpr Vector2 max() const { return {x + width, y + height}; }
  [[nodiscard]] constexpr Vector2 size() const { return {width, height}; }
  [[nodiscard]] constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }

  // Left and bottom edges are inside, right and top ones are not: two elements that touch
  // never both contain a point, and an empty rectangle contains none.
  [[nodiscard]] constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }

  // The common part; an empty rectangle (zero size) where they do not meet.
  [[nodiscard]] Rect Intersect(const Rect& o) const {
    const Vector2 lo{std::max(x, o.x), std::max(y, o.y)};
    const Vector2 hi{std::min(x + width, o.x + o.width), std::min(y + height, o.y + o.height)};
    if (hi.x < lo.x || hi.y < lo.y) return {lo.x, lo.y, 0, 0};
    return MinMax(lo, hi);
  }
};

}  // namespace trilane
