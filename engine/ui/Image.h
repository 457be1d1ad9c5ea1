#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace trilane {

// A sprite (by name; the renderer knows the art) tinted by color. A Filled image draws
// only fillAmount of itself: a strip growing from one edge (horizontal, vertical) or a pie
// growing round the centre (radial).
class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Where the fill starts: a horizontal fill from Left or Right, a vertical one from
  // Bottom or Top (other values count as Left / Bottom), a radial one from any side.
  enum class FillOrigin { Left, Right, Bottom, Top };

  // The slice of the circle a radial fill covers, in degrees counter-clockwise from the
  // right-hand side; sweep is negative when the fill runs clockwise.
  struct Arc {
    float startDegrees;
    float sweepDegrees;
  };

  std::string sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;
  bool preserveAspect = false;  // draw the sprite at its own aspect ratio inside the rectangle

  [[nodiscard]] float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1

  // The part of `rect` that a horizontal or vertical fill draws (all of it for any other
  // image).
  [[nodiscard]] Rect FilledRect(const Rect& rect) const;
  [[nodiscard]] Arc RadialArc() const;

 private:
  float fillAmount_ = 1;
};

}  // namespace trilane
