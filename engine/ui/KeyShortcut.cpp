#include "engine/ui/KeyShortcut.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace trilane {

void KeyShortcut::Update() {
  const InputSnapshot& input = world().input();
  if (std::none_of(keys.begin(), keys.end(), [&](const std::string& key) { return input.GetKeyDown(key); })) return;
  Button* button = GetComponent<Button>();
  if (button && button->IsInteractable() && !IsUnderAModalCanvas()) button->onClick.Invoke();
}

bool KeyShortcut::IsUnderAModalCanvas() const {
  const Canvas* own = gameObject().GetComponentInParent<Canvas>();
  const int order = own ? own->sortingOrder : 0;
  for (const Canvas* canvas : world().FindObjectsOfType<Canvas>()) {
    if (!canvas->blocksInputBelow || canvas->sortingOrder <= order || !canvas->isActiveAndEnabled()) continue;
    bool ownModal = false;  // the dialog's own buttons sit under its canvas
    for (const GameObject* o = &gameObject(); o && !ownModal; o = o->parent()) ownModal = o == &canvas->gameObject();
    if (!ownModal) return true;
  }
  return false;
}

}  // namespace trilane
