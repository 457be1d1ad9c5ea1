#pragma once
#include "engine/Vector2.h"
#include "engine/ui/Rect.h"

namespace trilane {

// Where a canvas of fixed logical size sits on a screen: scaled uniformly to fit and
// centred, with bars on the two sides (or top and bottom) that the canvas does not cover.
// Both screen pixels and canvas units have the origin at the bottom left and y up.
class CanvasViewport {
 public:
  CanvasViewport(Vector2 screenSize, Vector2 canvasSize);

  [[nodiscard]] float scale() const { return scale_; }      // screen pixels per canvas unit
  [[nodiscard]] Vector2 offset() const { return offset_; }  // screen pixel of the canvas origin
  [[nodiscard]] Rect screenRect() const;                    // the covered part of the screen

  [[nodiscard]] Vector2 ToCanvas(Vector2 screenPixel) const { return (screenPixel - offset_) / scale_; }
  [[nodiscard]] Vector2 ToScreen(Vector2 canvasPoint) const { return offset_ + canvasPoint * scale_; }
  [[nodiscard]] Rect ToScreen(const Rect& canvasRect) const;

 private:
  Vector2 canvasSize_;
  float scale_;
  Vector2 offset_;
};

}  // namespace trilane
