#pragma once
#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/WeakRef.h"
#include "engine/ui/PointerEventData.h"

namespace trilane {

class Canvas;
class GameObject;
struct InputSnapshot;
class World;

// Turns the frame's primary pointer into UI events. Put one on an object of every scene
// that has UI (created before the scene's other objects, so its Update runs first and
// the events of a frame reach handlers before their own Update).
// Each frame the topmost raycastable graphic under the pointer is the hit (see UIDrawList
// for the order); an event goes to the first object from the hit up its parents that has
// an active, enabled component handling it, and to every such component on that object:
//  - press: OnPointerDown; the handler of clicks is remembered, the focus moves to the
//    first ISelectHandler up the chain (or nowhere);
//  - while held: OnPointerEnter / OnPointerExit as the pointer moves over objects; once it
//    has moved dragThreshold canvas units from the press, a drag handler up the chain gets
//    OnBeginDrag, then OnDrag with each movement, and the press is no longer a click (the
//    pressed object gets OnPointerUp at once);
//  - release: OnPointerUp to the pressed object, OnPointerClick when the click handler
//    under the pointer is the one pressed, OnEndDrag when dragging, OnPointerExit;
//  - mouse wheel: OnScroll to the first scroll handler under the pointer;
//  - another finger's tap: OnPointerClick to the click handler it went down and up on (two
//    thumbs on two shoot buttons both shoot); it takes no part in drags or hovering.
// A press and a release in the same frame make a click. A press that starts off the UI
// (on the scene behind it) gets no UI events until it ends, so steering drags cost nothing.
class EventSystem : public Component {
 public:
  float dragThreshold = 20;  // canvas units

  // The World's active event system, if it has one.
  [[nodiscard]] static EventSystem* Current(const World& world);

  // Whether the pointer, where it is now, is over a UI element that takes pointer hits
  // (menus use this so a tap on a button does not also act on the scene behind it).
  [[nodiscard]] bool IsPointerOverUI() const;
  // The object of the topmost raycastable graphic at a screen pixel, or null.
  [[nodiscard]] GameObject* RaycastAt(Vector2 screenPixel) const;

  [[nodiscard]] GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(GameObject* object);
  [[nodiscard]] bool isDragging() const { return dragging_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Press(GameObject* hit, const Canvas* canvas);
  void Move(GameObject* hit);
  void Release(GameObject* hit);
  void Scroll(GameObject* hit, const Canvas* canvas);
  void ClickOtherFingers(const InputSnapshot& input) const;
  void SetHovered(GameObject* hit);
  void ForgetPress();
  [[nodiscard]] PointerEventData EventData(const Canvas* canvas) const;

  WeakRef<GameObject> hovered_;
  WeakRef<GameObject> pressed_;       // the object handling OnPointerDown / OnPointerUp
  WeakRef<GameObject> clickHandler_;  // the object a release over it would click
  WeakRef<GameObject> dragHandler_;
  WeakRef<GameObject> selected_;
  WeakRef<const Canvas> pressCanvas_;  // positions of this press are in its units
  bool pressing_ = false;
  bool dragging_ = false;
  Vector2 pressPosition_;
  Vector2 lastPosition_;
};

}  // namespace trilane
