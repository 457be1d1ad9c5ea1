#pragma once
#include <vector>

#include "engine/Vector2.h"
#include "engine/ui/UIElement.h"

namespace trilane {

class GameObject;
class World;

// Every visible graphic of every canvas of a World, back to front: canvases by ascending
// sortingOrder (equal orders in creation order of their root objects; a nested Canvas
// makes its subtree a canvas of its own), and within a canvas in hierarchy order, a
// parent before its children and later siblings over earlier ones. Inactive objects and
// disabled canvases and graphics are left out. Renderers draw it in this order;
// the event system hits the last element under the pointer.
class UIDrawList {
 public:
  [[nodiscard]] static std::vector<UIElement> Collect(const World& world);

  // The topmost raycastable element under a point in screen pixels, or null.
  [[nodiscard]] static const UIElement* Raycast(const std::vector<UIElement>& elements, Vector2 screenPixel);
};

}  // namespace trilane
