#pragma once
#include "engine/Color.h"
#include "engine/ui/Rect.h"

namespace trilane {

class Canvas;
class Graphic;

// One graphic as it is drawn this frame, everything resolved: where (canvas units of
// `canvas`, the root canvas), in what colour, clipped to what, and whether the pointer
// can hit it.
struct UIElement {
  const Graphic* graphic = nullptr;
  const Canvas* canvas = nullptr;
  int sortingOrder = 0;  // of the canvas (or nested canvas) it is drawn with
  Rect rect;             // the graphic's rectangle
  Color color;           // color × tint, alpha × the fade groups above
  float groupAlpha = 1;  // the fade groups' alpha alone (text runs carry their own colour)
  bool clipped = false;  // a RectMask above limits it to clipRect
  Rect clipRect;
  bool raycastable = false;  // raycastTarget, and no group above blocks raycasts
};

}  // namespace trilane
