/*
 * Turns raw progress into eased progress with one formula per curve; each runs from 0 at t = 0 to
 * 1 at t = 1, and t is not clamped.
 */
#include "engine/Ease.h"

#include <cmath>
#include <numbers>

namespace trilane {

float EaseValue(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    // Overshoots 1 before settling: t = 0.5 gives u = -0.5 and a result of about 1.088.
    case Ease::OutBack: {
      constexpr float s = 1.70158f;
      const float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutSine: return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2;
  }
  return t;
}

}  // namespace trilane
