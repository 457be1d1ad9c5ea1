#include "engine/ui/CanvasViewport.h"

#include <algorithm>

namespace trilane {

CanvasViewport::CanvasViewport(Vector2 screenSize, Vector2 canvasSize) : canvasSize_(canvasSize) {
  // A degenerate screen or canvas maps one to one rather than dividing by zero.
  const bool usable = screenSize.x > 0 && screenSize.y > 0 && canvasSize.x > 0 && canvasSize.y > 0;
  scale_ = usable ? std::min(screenSize.x / canvasSize.x, screenSize.y / canvasSize.y) : 1.0f;
  offset_ = usable ? (screenSize - canvasSize * scale_) / 2 : Vector2{};
}

Rect CanvasViewport::screenRect() const { return ToScreen(Rect(0, 0, canvasSize_.x, canvasSize_.y)); }

Rect CanvasViewport::ToScreen(const Rect& canvasRect) const {
  return Rect::MinMax(ToScreen(canvasRect.min()), ToScreen(canvasRect.max()));
}

}  // namespace trilane
