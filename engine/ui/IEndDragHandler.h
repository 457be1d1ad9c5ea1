#pragma once
#include "engine/ui/PointerEventData.h"

namespace trilane {

// Told when the pointer that drags this handler is lifted.
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace trilane
