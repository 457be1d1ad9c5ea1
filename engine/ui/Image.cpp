/*
 * Turns the clamped fill amount into geometry: a sub-rectangle for straight fills, or a start
 * angle with a signed sweep for radial ones.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace trilane {

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

Rect Image::FilledRect(const Rect& rect) const {
  if (type != Type::Filled) return rect;
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      // With x 10, width 200 and a fill of 0.25, w is 50: x stays 10 from Left and becomes 160
      // from Right.
      const float w = rect.width * fillAmount_;
      return {fillOrigin == FillOrigin::Right ? rect.x + rect.width - w : rect.x, rect.y, w, rect.height};
    }
    case FillMethod::Vertical: {
      const float h = rect.height * fillAmount_;
      return {rect.x, fillOrigin == FillOrigin::Top ? rect.y + rect.height - h : rect.y, rect.width, h};
    }
    case FillMethod::Radial360: break;
  }
  return rect;
}

Image::Arc Image::RadialArc() const {
  float start = 270;
  switch (fillOrigin) {
    case FillOrigin::Left: start = 180; break;
    case FillOrigin::Right: start = 0; break;
    case FillOrigin::Bottom: start = 270; break;
    case FillOrigin::Top: start = 90; break;
  }
  const float sweep = 360 * fillAmount_;
  // A clockwise half fill from Top gives {90, -180}.
  return {start, fillClockwise ? -sweep : sweep};
}

}  // namespace trilane
