/*
 * Works out scale, size and offset once in the constructor; the rectangle methods then only pass
 * corners through ToScreen or ToCanvas, which use the stored scale and offset.
 */
#include "engine/ui/CanvasViewport.h"

#include <algorithm>

namespace trilane {

CanvasViewport::CanvasViewport(Vector2 screenSize, Vector2 referenceSize, SafeAreaInsets safeArea)
    : screenSize_(screenSize), referenceSize_(referenceSize), size_(referenceSize) {
  const Vector2 safe{screenSize.x - static_cast<float>(safeArea.left + safeArea.right),
                     screenSize.y - static_cast<float>(safeArea.top + safeArea.bottom)};
  // A degenerate screen or canvas maps one to one rather than dividing by zero.
  if (safe.x <= 0 || safe.y <= 0 || referenceSize.x <= 0 || referenceSize.y <= 0) return;
  // A 1920 x 1080 screen without insets and a 1080 x 1920 reference give min(1.78, 0.5625) =
  // 0.5625. The column is then 1080 / 0.5625 = 1920 units tall and 607.5 pixels wide, and starts
  // at x = (1920 - 607.5) / 2 = 656.25.
  scale_ = std::min(safe.x / referenceSize.x, safe.y / referenceSize.y);
  size_ = {referenceSize.x, safe.y / scale_};
  offset_ = {static_cast<float>(safeArea.left) + (safe.x - referenceSize.x * scale_) / 2,
             static_cast<float>(safeArea.bottom)};
}

CanvasViewport CanvasViewport::Of(const Screen& screen, Vector2 referenceSize) {
  return CanvasViewport({static_cast<float>(screen.width), static_cast<float>(screen.height)}, referenceSize,
                        screen.safeArea);
}

Rect CanvasViewport::screenRect() const { return ToScreen(Rect(0, 0, size_.x, size_.y)); }

Rect CanvasViewport::referenceRect() const { return ToScreen(Rect(0, 0, referenceSize_.x, referenceSize_.y)); }

Rect CanvasViewport::screenInCanvas() const {
  return Rect::MinMax(ToCanvas({0, 0}), ToCanvas(screenSize_));
}

Rect CanvasViewport::ToScreen(const Rect& canvasRect) const {
  return Rect::MinMax(ToScreen(canvasRect.min()), ToScreen(canvasRect.max()));
}

}  // namespace trilane
