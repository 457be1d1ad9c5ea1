#pragma once
#include "engine/ui/PointerEventData.h"

namespace trilane {

// Told when a held pointer leaves its object and children, or is lifted over them.
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

}  // namespace trilane
