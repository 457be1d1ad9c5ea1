#pragma once
#include <cmath>

#include "engine/Vector3.h"

namespace trilane {

// An axis-aligned box by centre and full size.
struct Bounds {
  Vector3 center;
  Vector3 size;

  [[nodiscard]] Vector3 min() const { return center - size * 0.5f; }
  [[nodiscard]] Vector3 max() const { return center + size * 0.5f; }
  // Boxes that only touch do not overlap.
  [[nodiscard]] bool Intersects(const Bounds& o) const {
    return std::fabs(center.x - o.center.x) * 2 < size.x + o.size.x &&
           std::fabs(center.y - o.center.y) * 2 < size.y + o.size.y &&
           std::fabs(center.z - o.center.z) * 2 < size.z + o.size.z;
  }
};

}  // namespace trilane
