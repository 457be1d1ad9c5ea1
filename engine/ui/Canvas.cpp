/*
 * Remembers the size the tree was last laid out in, so FollowScreen can tell a changed screen from
 * an unchanged one.
 */
#include "engine/ui/Canvas.h"

#include "engine/World.h"
#include "engine/ui/RectTransform.h"

namespace trilane {

CanvasViewport Canvas::viewport() const {
  return CanvasViewport::Of(world().screen(), rootCanvas().referenceResolution);
}

Vector2 Canvas::layoutSize() const {
  if (!laidOut_) {
    layoutSize_ = viewport().size();
    laidOut_ = true;
  }
  return layoutSize_;
}

void Canvas::FollowScreen() {
  const Vector2 now = viewport().size();
  // Before the first layoutSize() there is no old size to move from; that call will read the
  // screen itself.
  if (!laidOut_ || now == layoutSize_) return;
  RectTransform::KeepAnchoredPositions(gameObject(), [&] { layoutSize_ = now; });
}

const Canvas& Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (const GameObject* o = gameObject().parent(); o; o = o->parent())
    if (const auto* canvas = o->GetComponent<Canvas>()) root = canvas;
  return *root;
}

}  // namespace trilane
