/*
 * Clicks the button on the same object when a listed key goes down, provided that a tap could
 * reach it too. Cover is tested with a raycast at the button's middle, modal canvases by comparing
 * sorting orders, since a modal canvas need not draw anything over the button.
 */
#include "engine/ui/KeyShortcut.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace trilane {

void KeyShortcut::OnEnable() { shownFrame_ = world().time().frameCount; }

void KeyShortcut::Update() {
  const InputSnapshot& input = world().input();
  if (std::none_of(keys.begin(), keys.end(), [&](const std::string& key) { return input.GetKeyDown(key); })) return;
  // Without this, the key press that opens a panel could also click a button on it in the same
  // frame.
  if (world().time().frameCount == shownFrame_) return;
  Button* button = GetComponent<Button>();
  if (button && button->IsInteractable() && !IsCovered(gameObject()) && !IsUnderAModalCanvas()) button->onClick.Invoke();
}

bool KeyShortcut::IsCovered(const GameObject& object) {
  const auto* rect = object.GetComponent<RectTransform>();
  const auto* canvas = object.GetComponentInParent<Canvas>();
  const EventSystem* events = EventSystem::Current(object.world());
  if (!rect || !canvas || !events) return false;
  const Vector2 middle = canvas->rootCanvas().viewport().ToScreen(rect->worldRect().center());
  const GameObject* top = events->RaycastAt(middle);
  for (const GameObject* hit = top; hit; hit = hit->parent()) {
    // A hit on a child, such as a label, climbs to the object and counts as uncovered.
    if (hit == &object) return false;
  }
  // Hitting nothing at all counts as uncovered.
  return top != nullptr;
}

bool KeyShortcut::IsUnderAModalCanvas() const {
  const Canvas* own = gameObject().GetComponentInParent<Canvas>();
  const int order = own ? own->sortingOrder : 0;
  for (const Canvas* canvas : world().FindObjectsOfType<Canvas>()) {
    // A modal canvas with an equal sorting order does not block.
    if (!canvas->blocksInputBelow || canvas->sortingOrder <= order || !canvas->isActiveAndEnabled()) continue;
    bool ownModal = false;  // the dialog's own buttons sit under its canvas
    for (const GameObject* o = &gameObject(); o && !ownModal; o = o->parent()) ownModal = o == &canvas->gameObject();
    if (!ownModal) return true;
  }
  return false;
}

}  // namespace trilane
