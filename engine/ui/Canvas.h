#pragma once
#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/ui/CanvasViewport.h"

namespace trilane {

// The root of a UI tree, drawn over the 3D view. Its object's transform stays at its
// defaults: the canvas space is the reference resolution with the origin at the bottom
// left, scaled to fit the screen and centred (letterboxed). Children carry RectTransforms.
// Canvases draw (and take pointer hits) in ascending sortingOrder; a Canvas further down a
// UI tree sorts its subtree by its own sortingOrder.
class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay };

  static constexpr Vector2 kReferenceResolution{1080, 1920};  // portrait phone, in canvas units

  int sortingOrder = 0;
  // A modal canvas (a dialog over the screen) takes every tap with its veil; while it is
  // shown, the key shortcuts of buttons on lower canvases do nothing either.
  bool blocksInputBelow = false;
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Vector2 referenceResolution = kReferenceResolution;

  // The canvas space on the World's screen as it is now (a nested canvas shares the
  // space of its root canvas).
  [[nodiscard]] CanvasViewport viewport() const;
  [[nodiscard]] Vector2 ScreenToCanvas(Vector2 screenPixel) const { return viewport().ToCanvas(screenPixel); }
  // The outermost canvas above (or at) this one.
  [[nodiscard]] const Canvas& rootCanvas() const;
};

}  // namespace trilane
