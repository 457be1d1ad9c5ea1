#pragma once
#include "engine/ui/PointerEventData.h"

namespace trilane {

// Told each frame the pointer moves while it drags this handler (from the frame the drag
// begins).
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& eventData) = 0;
};

}  // namespace trilane
