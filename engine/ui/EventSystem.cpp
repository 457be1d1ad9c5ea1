/*
 * Drives the UI handlers from one InputSnapshot a frame. Update raycasts the collected elements
 * for the primary pointer and passes the hit through Press, Move and Release in that order, so all
 * three can run in one frame. Press looks up the objects the gesture will talk to and stores them
 * with the canvas whose units it is measured in; Move and Release work from those fields, and
 * ForgetPress empties them. Taps of other fingers bypass these fields altogether.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/InputGuard.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/ui/UIDrawList.h"

namespace trilane {

namespace {

template <typename Handler>
std::vector<Handler*> HandlersOn(const GameObject& object) {
  // The matches are gathered before the first call goes out, so a handler that adds a component to
  // this object does not disturb the loop in Send.
  std::vector<Handler*> found;
  if (!object.activeInHierarchy() || object.destroyPending()) return found;
  for (const auto& c : object.components())
    if (auto* handler = dynamic_cast<Handler*>(c.get()); handler && c->isActiveAndEnabled()) found.push_back(handler);
  return found;
}

// The first object from `from` up its parents that handles the event.
template <typename Handler>
GameObject* FindHandler(GameObject* from) {
  for (GameObject* o = from; o; o = o->parent())
    if (!HandlersOn<Handler>(*o).empty()) return o;
  return nullptr;
}

template <typename Handler, typename Call>
void Send(GameObject* target, const Call& call) {
  if (!target) return;
  for (Handler* handler : HandlersOn<Handler>(*target)) call(*handler);
}

std::vector<GameObject*> ChainOf(GameObject* object) {
  std::vector<GameObject*> chain;
  for (GameObject* o = object; o; o = o->parent()) chain.push_back(o);
  return chain;
}

bool Contains(const std::vector<GameObject*>& chain, GameObject* object) {
  return std::find(chain.begin(), chain.end(), object) != chain.end();
}

}  // namespace

EventSystem* EventSystem::Current(const World& world) {
  for (EventSystem* events : world.FindObjectsOfType<EventSystem>())
    if (events->enabled()) return events;
  return nullptr;
}

void EventSystem::Awake() {
  if (EventSystem* other = Current(world()); other && other != this) {
    Log::Warning("A second EventSystem on '" + gameObject().name + "' stays disabled; '" + other->gameObject().name +
                 "' handles the pointer");
    SetEnabled(false);
  }
}

bool EventSystem::IsPointerOverUI() const { return RaycastAt(world().input().pointerPosition) != nullptr; }

GameObject* EventSystem::RaycastAt(Vector2 screenPixel) const {
  const std::vector<UIElement> elements = UIDrawList::Collect(world());
  const UIElement* hit = UIDrawList::Raycast(elements, screenPixel);
  return hit ? &hit->graphic->gameObject() : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  GameObject* previous = selected_.Get();
  if (previous == object) return;
  // Stored before the calls, so a handler asking for the selection sees the new object, and one
  // that selects that same object again returns at the check above.
  selected_ = object;
  Send<ISelectHandler>(previous, [](ISelectHandler& h) { h.OnDeselect(); });
  Send<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Update() {
  const InputSnapshot& input = world().input();
  // Comes before the early returns, which look at the primary pointer and the wheel alone and
  // would drop these taps while the pointer is idle or steering.
  ClickOtherFingers(input);
  if (!input.pointerPressed && input.scrollDelta == 0) {
    // A press that began off the UI (steering across the scene) stays the scene's: it is
    // not hit-tested again. Without a press on the UI there is nothing to do.
    if (pressing_ && !pressCanvas_) {
      if (!input.pointerHeld) ForgetPress();
      return;
    }
    if (!pressing_ && !hovered_) return;
  }

  const std::vector<UIElement> elements = UIDrawList::Collect(world());
  const UIElement* hit = UIDrawList::Raycast(elements, input.pointerPosition);
  GameObject* hitObject = hit ? &hit->graphic->gameObject() : nullptr;
  const Canvas* hitCanvas = hit ? hit->canvas : nullptr;

  // A press on a panel still opening lands on nothing of it (see InputGuard).
  if (input.pointerPressed) Press(hitObject && InputGuard::Guards(*hitObject) ? nullptr : hitObject, hitCanvas);
  // Runs before Release so that the last stretch of movement still counts: over a drag handler, a
  // flick that passes dragThreshold in the frame of its release becomes a drag and not a click.
  if (pressing_) Move(hitObject);
  if (input.pointerReleased && pressing_)
    Release(hitObject);
  else if (!input.pointerHeld)
    SetHovered(nullptr);
  if (input.scrollDelta != 0) Scroll(hitObject, hitCanvas);
}

void EventSystem::OnDisable() {
  SetHovered(nullptr);
  ForgetPress();
}

PointerEventData EventSystem::EventData(const Canvas* canvas) const {
  PointerEventData data;
  data.screenPosition = world().input().pointerPosition;
  data.position = canvas ? canvas->ScreenToCanvas(data.screenPosition) : data.screenPosition;
  data.delta = data.position - lastPosition_;
  data.pressPosition = pressPosition_;
  data.scrollDelta = world().input().scrollDelta;
  data.dragging = dragging_;
  data.pointerPress = pressed_.Get();
  return data;
}

void EventSystem::Press(GameObject* hit, const Canvas* canvas) {
  pressing_ = true;
  dragging_ = false;
  // Kept even when the input guard has turned hit into null: Update would otherwise take this for
  // a press on the scene and stop hit-testing it.
  pressCanvas_ = canvas;
  const Vector2 screen = world().input().pointerPosition;
  pressPosition_ = canvas ? canvas->ScreenToCanvas(screen) : screen;
  lastPosition_ = pressPosition_;
  SetHovered(hit);

  // The three lookups are separate and may end on different objects: a press on a button inside a
  // list can find the button for the click and the list for the drag.
  pressed_ = FindHandler<IPointerDownHandler>(hit);
  clickHandler_ = FindHandler<IPointerClickHandler>(hit);
  dragHandler_ = FindHandler<IDragHandler>(hit);
  // With no OnPointerDown handler up the chain, the click handler stands in, so it can still get
  // OnPointerUp and appears as pointerPress.
  if (!pressed_) pressed_ = clickHandler_.Get();
  const PointerEventData data = EventData(canvas);
  Send<IPointerDownHandler>(pressed_.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  SetSelectedGameObject(FindHandler<ISelectHandler>(hit));
}

void EventSystem::Move(GameObject* hit) {
  SetHovered(hit);
  const Canvas* canvas = pressCanvas_.Get();
  if (!canvas) return;  // the press hit no UI: there is nothing to drag
  const PointerEventData moved = EventData(canvas);
  // The straight distance from the press counts, not the path: 12 units across and 16 up make
  // exactly 20, which starts a drag at the default threshold.
  if (GameObject* dragged = dragHandler_.Get();
      dragged && !dragging_ && Vector2::Distance(moved.position, pressPosition_) >= dragThreshold) {
    dragging_ = true;
    PointerEventData begin = moved;
    begin.dragging = true;
    Send<IBeginDragHandler>(dragged, [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
    // A drag is never a click: the pressed widget lets go now.
    if (GameObject* pressed = pressed_.Get(); pressed && pressed != dragged)
      Send<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(begin); });
    // Clearing both keeps Release from sending a second OnPointerUp or a click. An object that is
    // both pressed and dragged gets no OnPointerUp; its OnEndDrag finishes the gesture.
    pressed_ = nullptr;
    clickHandler_ = nullptr;
  }
  if (dragging_ && (moved.delta.x != 0 || moved.delta.y != 0)) {
    // Built anew because dragging_ and pressed_ may have changed since moved was filled.
    // lastPosition_ is updated only after this, so the frame that begins a drag also sends OnDrag
    // with its full delta.
    const PointerEventData drag = EventData(canvas);
    Send<IDragHandler>(dragHandler_.Get(), [&](IDragHandler& h) { h.OnDrag(drag); });
  }
  lastPosition_ = moved.position;
}

void EventSystem::Release(GameObject* hit) {
  const PointerEventData data = EventData(pressCanvas_.Get());
  Send<IPointerUpHandler>(pressed_.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  GameObject* clicked = clickHandler_.Get();
  // Handlers are compared, not hits: pressing a button's label and releasing on its icon leads to
  // the same button and clicks it.
  if (clicked && FindHandler<IPointerClickHandler>(hit) == clicked)
    Send<IPointerClickHandler>(clicked, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  if (dragging_) Send<IEndDragHandler>(dragHandler_.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  ForgetPress();
  SetHovered(nullptr);
}

void EventSystem::ClickOtherFingers(const InputSnapshot& input) const {
  if (input.otherFingerTaps.empty()) return;
  const std::vector<UIElement> elements = UIDrawList::Collect(world());
  for (const InputSnapshot::FingerTap& tap : input.otherFingerTaps) {
    const UIElement* pressed = UIDrawList::Raycast(elements, tap.pressPosition);
    const UIElement* released = UIDrawList::Raycast(elements, tap.releasePosition);
    if (!pressed || !released || InputGuard::Guards(pressed->graphic->gameObject())) continue;
    GameObject* clicked = FindHandler<IPointerClickHandler>(&pressed->graphic->gameObject());
    if (!clicked || FindHandler<IPointerClickHandler>(&released->graphic->gameObject()) != clicked) continue;
    PointerEventData data;
    data.screenPosition = tap.releasePosition;
    // Both positions use the canvas the finger went down on, even when it came up over another.
    data.position = pressed->canvas ? pressed->canvas->ScreenToCanvas(tap.releasePosition) : tap.releasePosition;
    data.pressPosition = pressed->canvas ? pressed->canvas->ScreenToCanvas(tap.pressPosition) : tap.pressPosition;
    data.pointerPress = clicked;
    Send<IPointerClickHandler>(clicked, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
}

void EventSystem::Scroll(GameObject* hit, const Canvas* canvas) {
  const PointerEventData data = EventData(canvas);
  Send<IScrollHandler>(FindHandler<IScrollHandler>(hit), [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::SetHovered(GameObject* hit) {
  GameObject* previous = hovered_.Get();
  if (previous == hit) return;
  // Only the parts of the two chains that differ get events. Moving from one button to another in
  // the same panel sends exit to the first and enter to the second, and nothing to the panel they
  // share.
  const std::vector<GameObject*> before = ChainOf(previous);
  const std::vector<GameObject*> after = ChainOf(hit);
  hovered_ = hit;
  const PointerEventData data = EventData(pressCanvas_.Get());
  for (GameObject* o : before)
    if (!Contains(after, o)) Send<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  for (auto it = after.rbegin(); it != after.rend(); ++it)
    if (!Contains(before, *it))
      Send<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

// Sends no events: disabling the system in mid-drag ends the press without OnPointerUp or
// OnEndDrag. Hover and selection are left alone, so callers clear the hover themselves.
void EventSystem::ForgetPress() {
  pressing_ = false;
  dragging_ = false;
  pressed_ = nullptr;
  clickHandler_ = nullptr;
  dragHandler_ = nullptr;
  pressCanvas_ = nullptr;
}

}  // namespace trilane
