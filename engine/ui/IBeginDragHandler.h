#pragma once
#include "engine/ui/PointerEventData.h"

namespace trilane {

// Told when a press on its object (or a child) has moved past the drag threshold.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

}  // namespace trilane
