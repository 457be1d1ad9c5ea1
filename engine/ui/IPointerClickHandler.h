#pragma once
#include "engine/ui/PointerEventData.h"

namespace trilane {

// Told when a press starts and ends on this handler (on its object or a child), without
// turning into a drag.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace trilane
