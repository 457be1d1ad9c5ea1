#pragma once
#include "engine/ui/PointerEventData.h"

namespace trilane {

// Told when the mouse wheel turns over its object or a child of it.
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(const PointerEventData& eventData) = 0;
};

}  // namespace trilane
