#pragma once
#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/ui/CanvasViewport.h"

namespace trilane {

// The root of a UI tree, drawn over the 3D view. Its object's transform stays at its
// defaults: the canvas space is a column as wide as the reference resolution and as tall
// as the screen's safe area at the scale that fits the reference in (see CanvasViewport),
// with the origin at its bottom left. Children carry RectTransforms; their anchors tie
// them to the column's edges, so a taller screen moves what hangs from the top up and
// keeps what stands on the bottom where it was.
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
  // The size of the column the children of a root canvas are laid out in now: the
  // screen's when it was first asked for, then as FollowScreen last left it.
  [[nodiscard]] Vector2 layoutSize() const;
  // After the screen changed (a window resized, insets changed), lays the tree out again
  // in the new column: every element keeps its anchoredPosition, so it follows its anchors.
  void FollowScreen();
  // The outermost canvas above (or at) this one.
  [[nodiscard]] const Canvas& rootCanvas() const;

 private:
  mutable Vector2 layoutSize_;
  mutable bool laidOut_ = false;
};

}  // namespace trilane
