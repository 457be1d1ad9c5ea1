#pragma once
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace trilane {

// Vertical scrolling of a content rectangle (a child of the viewport, usually taller
// than it) by dragging and the mouse wheel, with inertia after a fling and, for Elastic,
// a rubber band beyond the ends that springs back. The viewport is this object's own
// RectTransform unless set; it needs a raycastable graphic (a transparent image will do)
// to be dragged between rows.
// The scroll offset is how far the content's top edge has moved up past the viewport's
// top edge: 0 at the top, scrollRange() at the bottom. verticalNormalizedPosition is the
// customary 1 at the top, 0 at the bottom. Everything runs on unscaled time, so lists
// scroll while the game is paused.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  WeakRef<RectTransform> content;
  WeakRef<RectTransform> viewport;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds the spring takes to bring the content back
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the fling speed left after one second
  float scrollSensitivity = 60;     // canvas units per wheel step
  UIEvent<float> onValueChanged;    // the vertical normalised position after each move

  [[nodiscard]] float scrollOffset() const;
  void SetScrollOffset(float offset);       // where it is asked: no clamping, no spring
  [[nodiscard]] float scrollRange() const;  // 0 when the content fits in the viewport
  [[nodiscard]] float contentHeight() const;
  [[nodiscard]] float viewportHeight() const;
  [[nodiscard]] float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);
  [[nodiscard]] float velocity() const { return velocity_; }  // canvas units per second, down the list positive
  void StopMovement() { velocity_ = 0; }
  // The player is dragging the list, or it is still gliding or springing back.
  [[nodiscard]] bool IsScrolling() const;

  void OnBeginDrag(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnEndDrag(const PointerEventData& eventData) override;
  void OnScroll(const PointerEventData& eventData) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;
  void OnCloned(const CloneMap& map) override;
  // After every change of the scroll offset.
  virtual void OnScrolled() {}

 private:
  [[nodiscard]] RectTransform* viewportRect() const;
  [[nodiscard]] float Overshoot(float offset) const;  // how far beyond the nearer end; 0 inside
  [[nodiscard]] float Restrained(float rawOffset) const;
  void MoveContentTo(float offset);
  void Glide(float dt);

  bool dragging_ = false;
  float dragRawOffset_ = 0;  // where the finger has put the content, before the rubber band
  float velocity_ = 0;
  float previousOffset_ = 0;
};

}  // namespace trilane
