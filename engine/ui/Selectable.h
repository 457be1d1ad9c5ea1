#pragma once
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace trilane {

// The base of widgets the player presses (Button, InputField): an interactable flag, the
// state a renderer shows (normal, highlighted while a held pointer is over it, pressed,
// disabled) and the colour tint of that state on its target graphic. The target graphic
// is the object's own Graphic unless set.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };
  enum class Transition { None, ColorTint };
  struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  WeakRef<Graphic> targetGraphic;

  // The flag, the component being active, and every fade group above allowing it.
  [[nodiscard]] bool IsInteractable() const;
  [[nodiscard]] State state() const;

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void OnPointerEnter(const PointerEventData& eventData) override;
  void OnPointerExit(const PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnCloned(const CloneMap& map) override;

 private:
  void ApplyTint();

  bool pointerDown_ = false;
  bool pointerInside_ = false;
};

}  // namespace trilane
