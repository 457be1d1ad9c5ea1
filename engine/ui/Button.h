#pragma once
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace trilane {

// Calls onClick when the player presses and releases on it (its object or a child)
// while it is interactable. A press that turns into a drag of a list is not a click.
class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;

  void OnPointerClick(const PointerEventData& eventData) override;

 protected:
  void OnCloned(const CloneMap& map) override;
};

}  // namespace trilane
