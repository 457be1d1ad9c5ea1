#pragma once
#include "engine/ui/PointerEventData.h"

namespace trilane {

// A component that reacts when a press starts on its object or a child of it.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

}  // namespace trilane
