#pragma once
#include <algorithm>

#include "engine/Vector2.h"
#include "engine/ui/Rect.h"

namespace trilane {

// From an element's own space (origin at its pivot) to canvas units: the offsets and
// scales of the transforms above it, rotation left out.
struct CanvasMapping {
  Vector2 offset;
  Vector2 scale{1, 1};

  [[nodiscard]] Vector2 Apply(Vector2 p) const { return {offset.x + p.x * scale.x, offset.y + p.y * scale.y}; }
  [[nodiscard]] Rect Apply(const Rect& r) const {
    const Vector2 a = Apply(r.min());
    const Vector2 b = Apply(r.max());
    return Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
  }
  // The mapping of a child placed at localPosition with localScale in this space.
  [[nodiscard]] CanvasMapping Child(Vector2 localPosition, Vector2 localScale) const {
    return {Apply(localPosition), {scale.x * localScale.x, scale.y * localScale.y}};
  }
};

}  // namespace trilane
