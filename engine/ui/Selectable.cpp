/*
 * Tints a graphic to show whether a widget is idle, hovered, pressed or unavailable. The pointer
 * handlers record only two flags, and state() derives the rest afresh at each ApplyTint, so no
 * stored state can go stale when interactability changes.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace trilane {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

Selectable::State Selectable::state() const {
  // Tested first, so an unavailable widget shows as disabled even with the pointer on it.
  if (!IsInteractable()) return State::Disabled;
  // Both flags are needed: a press dragged off the widget loses the pressed look and regains it on
  // return, as pointerDown_ lasts until release.
  if (pointerDown_ && pointerInside_) return State::Pressed;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

void Selectable::OnPointerDown(const PointerEventData&) {
  pointerDown_ = true;
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  pointerDown_ = false;
  ApplyTint();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
  pointerInside_ = true;
  ApplyTint();
}

void Selectable::OnPointerExit(const PointerEventData&) {
  pointerInside_ = false;
  ApplyTint();
}

void Selectable::Awake() {
  // A graphic assigned beforehand is kept, which lets a widget tint another object's graphic.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

// Each frame, as a fade group or the flag may have changed without telling the widget.
void Selectable::Update() { ApplyTint(); }

void Selectable::OnEnable() { ApplyTint(); }

// A press in progress is forgotten, and the graphic shows no state while nothing drives it.
void Selectable::OnDisable() {
  pointerDown_ = false;
  // Cleared so that enabling the widget again does not bring back an old hover.
  pointerInside_ = false;
  if (Graphic* graphic = targetGraphic.Get(); graphic && transition == Transition::ColorTint)
    graphic->tint = colors.normalColor;
}

void Selectable::OnCloned(const CloneMap& map) { targetGraphic = map.Remap(targetGraphic.Get()); }

void Selectable::ApplyTint() {
  Graphic* graphic = targetGraphic.Get();
  // With another transition the graphic's tint is left to whoever else sets it.
  if (!graphic || transition != Transition::ColorTint) return;
  switch (state()) {
    case State::Normal: graphic->tint = colors.normalColor; break;
    case State::Highlighted: graphic->tint = colors.highlightedColor; break;
    case State::Pressed: graphic->tint = colors.pressedColor; break;
    case State::Disabled: graphic->tint = colors.disabledColor; break;
  }
}

}  // namespace trilane
