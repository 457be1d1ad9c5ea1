/*
 * Registers the scene's cover, then hides it until a caller shows it.
 */
#include "menus/OverlayPanel.h"

#include "engine/GameObject.h"

namespace trilane {

void OverlayPanel::Awake() {
  instance = this;
  gameObject().SetActive(false);
}

void OverlayPanel::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace trilane
