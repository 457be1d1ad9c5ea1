/*
 * Fits the reference resolution of the outermost canvas to the current screen, computed afresh on
 * each call.
 */
#include "engine/ui/Canvas.h"

#include "engine/World.h"

namespace trilane {

CanvasViewport Canvas::viewport() const {
  const Screen& screen = world().screen();
  return CanvasViewport({static_cast<float>(screen.width), static_cast<float>(screen.height)},
                        rootCanvas().referenceResolution);
}

const Canvas& Canvas::rootCanvas() const {
  const Canvas* root = this;
  // Climbs all the way up without stopping, so the last canvas found wins.
  for (const GameObject* o = gameObject().parent(); o; o = o->parent())
    if (const auto* canvas = o->GetComponent<Canvas>()) root = canvas;
  return *root;
}

}  // namespace trilane
