/*
 * Moves the content for drags, wheel steps and the per-frame glide, all of which end in
 * MoveContentTo, the one place that shifts the content and notifies. The offset is not stored but
 * read back from the content's position. During a drag LateUpdate measures the speed from the
 * change since the previous frame; after the release Glide uses that speed for the fling or hands
 * it to the spring beyond an end.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace trilane {

namespace {

// How far a finger that pulled `overshoot` beyond an end moves the content: less and less
// the further it pulls, never more than the viewport's height.
float RubberDelta(float overshoot, float viewSize) {
  if (viewSize <= 0) return 0;
  // In a view 500 high, a pull of 100 gives 1 - 1 / 1.11, about 0.099, so the content moves about
  // 50.
  return (1 - 1 / (std::abs(overshoot) * 0.55f / viewSize + 1)) * viewSize * (overshoot < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target (it never overshoots); velocity carries over.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps the division below finite when elasticity is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True once the output has reached or crossed the target from the side it started on.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}

}  // namespace

RectTransform* ScrollRect::viewportRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

float ScrollRect::contentHeight() const {
  const RectTransform* c = content.Get();
  return c ? c->size().y : 0;
}

float ScrollRect::viewportHeight() const {
  const RectTransform* v = viewportRect();
  return v ? v->size().y : 0;
}

float ScrollRect::scrollRange() const { return std::max(0.0f, contentHeight() - viewportHeight()); }

// The content is a child of the viewport, so both tops are in the viewport's space.
float ScrollRect::scrollOffset() const {
  const RectTransform* c = content.Get();
  const RectTransform* v = viewportRect();
  if (!c || !v) return 0;
  // localPosition is the pivot, so the rectangle's top is added: content with its pivot at the top
  // at y 350, in a viewport whose top is at 200, has offset 150.
  const float contentTop = c->transform().localPosition.y + c->rect().max().y;
  return contentTop - v->rect().max().y;
}

void ScrollRect::SetScrollOffset(float offset) {
  dragRawOffset_ = offset;  // a drag in progress goes on from here
  // Keeps the jump from being measured as drag speed in the next LateUpdate. velocity_ is
  // untouched, so a glide carries on from the new place.
  previousOffset_ = offset;
  MoveContentTo(offset);
}

void ScrollRect::MoveContentTo(float offset) {
  RectTransform* c = content.Get();
  if (!c) return;
  const float delta = offset - scrollOffset();
  if (delta == 0) return;
  // Shifting by the difference works for any anchors and pivot of the content.
  c->SetAnchoredPositionY(c->anchoredPosition().y + delta);
  OnScrolled();
  onValueChanged.Invoke(verticalNormalizedPosition());
}

float ScrollRect::verticalNormalizedPosition() const {
  const float range = scrollRange();
  // Not clamped: with a range of 600, offset 150 reads 0.75 and an overshoot to -60 reads 1.1.
  return range > 0 ? 1 - scrollOffset() / range : 1;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) { SetScrollOffset((1 - position) * scrollRange()); }

bool ScrollRect::IsScrolling() const {
  return dragging_ || velocity_ != 0 || (movementType == MovementType::Elastic && Overshoot(scrollOffset()) != 0);
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
  dragging_ = true;
  velocity_ = 0;
  dragRawOffset_ = scrollOffset();
  previousOffset_ = dragRawOffset_;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
  if (!dragging_) return;
  // The raw offset is accumulated apart from the shown one; feeding the damped position back in
  // would apply the rubber band again at each event.
  dragRawOffset_ += eventData.delta.y;  // the content follows the finger: up the screen is down the list
  MoveContentTo(Restrained(dragRawOffset_));
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEventData& eventData) {
  velocity_ = 0;
  float offset = scrollOffset() - eventData.scrollDelta * scrollSensitivity;
  // Elastic is clamped here as well, so the wheel never pulls the content into the rubber band.
  if (movementType != MovementType::Unrestricted) offset = std::clamp(offset, 0.0f, scrollRange());
  MoveContentTo(offset);
}

void ScrollRect::LateUpdate() {
  const float dt = world().time().unscaledDeltaTime;
  // A zero dt would divide by zero in the drag speed.
  if (!content || dt <= 0) return;
  if (!dragging_) {
    Glide(dt);
  } else if (inertia) {
    const float dragVelocity = (scrollOffset() - previousOffset_) / dt;
    // Blends in a tenth of the difference at dt 0.01 and all of it from 0.1 up, so a finger that
    // rests before lifting lets the fling die down.
    velocity_ += (dragVelocity - velocity_) * std::min(1.0f, dt * 10);
  }
  previousOffset_ = scrollOffset();
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = 0;
}

void ScrollRect::OnCloned(const CloneMap& map) {
  content = map.Remap(content.Get());
  viewport = map.Remap(viewport.Get());
  onValueChanged.Remap(map);
}

float ScrollRect::Overshoot(float offset) const {
  // The sign tells the end: with a range of 600, -20 gives -20 and 650 gives 50.
  if (offset < 0) return offset;
  const float range = scrollRange();
  return offset > range ? offset - range : 0;
}

float ScrollRect::Restrained(float rawOffset) const {
  const float overshoot = Overshoot(rawOffset);
  switch (movementType) {
    case MovementType::Unrestricted: return rawOffset;
    case MovementType::Clamped: return rawOffset - overshoot;
    case MovementType::Elastic: return rawOffset - overshoot + RubberDelta(overshoot, viewportHeight());
  }
  return rawOffset;
}

void ScrollRect::Glide(float dt) {
  float offset = scrollOffset();
  const float overshoot = Overshoot(offset);
  if (movementType == MovementType::Elastic && overshoot != 0) {
    const float end = offset - overshoot;
    offset = SmoothDamp(offset, end, velocity_, elasticity, dt);
    // The spring only creeps up on the end, so the last half unit is snapped; otherwise
    // IsScrolling() would stay true for longer.
    if (std::abs(offset - end) < 0.5f) {
      offset = end;
      velocity_ = 0;
    }
  } else if (inertia && velocity_ != 0) {
    // The power makes the slowdown independent of frame rate: at 0.135, a speed of 1000 is about
    // 367 after half a second.
    velocity_ *= std::pow(decelerationRate, dt);
    if (std::abs(velocity_) < 1) velocity_ = 0;
    offset += velocity_ * dt;
    if (movementType == MovementType::Clamped && Overshoot(offset) != 0) {
      offset -= Overshoot(offset);
      velocity_ = 0;
    }
  } else {
    velocity_ = 0;
    // Brings the content back within the ends when the range has shrunk under it.
    if (movementType == MovementType::Clamped) offset -= overshoot;
  }
  MoveContentTo(offset);
}

}  // namespace trilane
