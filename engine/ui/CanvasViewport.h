#pragma once
#include "engine/Screen.h"
#include "engine/Vector2.h"
#include "engine/ui/Rect.h"

namespace trilane {

// Where the canvas sits on a screen. The canvas is a portrait column as wide as the
// reference and as tall as the screen's safe area allows at the scale that fits the whole
// reference into that area (the shorter side decides): a taller phone gets a taller
// column, a tablet or a landscape window gets the reference's height with the world
// showing beside it. The column stands centred on the safe area, on its bottom edge; the
// insets lie outside it. Screen pixels and canvas units both have the origin at the
// bottom left and y up.
class CanvasViewport {
 public:
  CanvasViewport(Vector2 screenSize, Vector2 referenceSize, SafeAreaInsets safeArea = {});
  // The column of `referenceSize` on the screen as it is now, inside its safe area.
  [[nodiscard]] static CanvasViewport Of(const Screen& screen, Vector2 referenceSize);

  [[nodiscard]] float scale() const { return scale_; }      // screen pixels per canvas unit
  [[nodiscard]] Vector2 offset() const { return offset_; }  // screen pixel of the canvas origin
  [[nodiscard]] Vector2 size() const { return size_; }      // the column, in canvas units
  [[nodiscard]] Rect screenRect() const;                    // the column, in screen pixels
  // The reference's rectangle at the column's foot, in screen pixels: what the world's
  // cameras frame as they do on the reference screen.
  [[nodiscard]] Rect referenceRect() const;
  // The whole screen in canvas units (insets and the sides beyond the column included).
  [[nodiscard]] Rect screenInCanvas() const;

  [[nodiscard]] Vector2 ToCanvas(Vector2 screenPixel) const { return (screenPixel - offset_) / scale_; }
  [[nodiscard]] Vector2 ToScreen(Vector2 canvasPoint) const { return offset_ + canvasPoint * scale_; }
  [[nodiscard]] Rect ToScreen(const Rect& canvasRect) const;

 private:
  Vector2 screenSize_;
  Vector2 referenceSize_;
  float scale_ = 1;
  Vector2 offset_;
  Vector2 size_;
};

}  // namespace trilane
