#pragma once
#include "engine/Vector2.h"

namespace trilane {

class GameObject;

// What a pointer handler is told. Positions and deltas are in canvas units.
struct PointerEventData {
  Vector2 position;                    // where the pointer is now
  Vector2 delta;                       // movement since the previous event of this press
  Vector2 pressPosition;               // where the press began
  Vector2 screenPosition;              // the pointer in screen pixels
  float scrollDelta = 0;               // wheel movement (scroll events), positive away from the user
  bool dragging = false;               // the press has turned into a drag
  GameObject* pointerPress = nullptr;  // the object handling this press, if any
};

}  // namespace trilane
