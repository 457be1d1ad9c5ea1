/*
 * Passes clicks to onClick while interactable, and hands the clone map to onClick after the base
 * class.
 */
#include "engine/ui/Button.h"

namespace trilane {

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  onClick.Remap(map);
}

}  // namespace trilane
