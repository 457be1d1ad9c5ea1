#pragma once
#include "engine/ui/PointerEventData.h"

namespace trilane {

// Told when a press that started on this handler ends (wherever the pointer is then), or
// when the press turns into a drag of something else.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

}  // namespace trilane
