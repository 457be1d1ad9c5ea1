#pragma once
#include "engine/ui/PointerEventData.h"

namespace trilane {

// Told when a held pointer comes over its object or a child of it.
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

}  // namespace trilane
