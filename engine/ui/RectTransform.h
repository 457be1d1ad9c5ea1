#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/Rect.h"

namespace trilane {

// The layout of a UI element inside its parent's rectangle (or the canvas, for the direct
// children of a canvas object):
//  - anchorMin / anchorMax: fractions of the parent's rectangle that the element's corners
//    are tied to (equal anchors tie a point, spread anchors stretch with the parent);
//  - pivot: the fraction of the element's own rectangle that sits at its position, and
//    the centre of scaling;
//  - anchoredPosition: the pivot's offset from the anchor point (the anchors' rectangle
//    interpolated at the pivot);
//  - sizeDelta: the size beyond the anchors' rectangle (with equal anchors, the size).
// The object's Transform holds the resolved position: localPosition is the pivot in the
// parent's space (whose origin is the parent's pivot; the canvas's is its bottom left), so
// transform().position() reads in canvas units, and scale tweens and the hierarchy work as
// for any object. Changing a rectangle keeps the anchoredPosition of the element and of
// every element below it, so children follow their anchors when a parent is resized.
class RectTransform : public Component {
 public:
  [[nodiscard]] Vector2 anchorMin() const { return anchorMin_; }
  [[nodiscard]] Vector2 anchorMax() const { return anchorMax_; }
  [[nodiscard]] Vector2 pivot() const { return pivot_; }
  [[nodiscard]] Vector2 sizeDelta() const { return sizeDelta_; }
  [[nodiscard]] Vector2 anchoredPosition() const { return LocalPivot() - AnchorReference(); }

  void SetAnchorMin(Vector2 anchor);
  void SetAnchorMax(Vector2 anchor);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 pivot);
  void SetSizeDelta(Vector2 sizeDelta);
  // The sizeDelta that gives this size with the current anchors and parent.
  void SetSize(Vector2 size);
  void SetAnchoredPosition(Vector2 position);
  void SetAnchoredPositionX(float x) { SetAnchoredPosition({x, anchoredPosition().y}); }
  void SetAnchoredPositionY(float y) { SetAnchoredPosition({anchoredPosition().x, y}); }

  // The element's size in its own space (before scaling).
  [[nodiscard]] Vector2 size() const;
  // The element's rectangle in its own space: the pivot at the origin, before scaling.
  [[nodiscard]] Rect rect() const;
  // The element's rectangle in canvas units, through the parent chain and scaled about the
  // pivot (rotation is not applied: a turned element keeps its upright rectangle).
  [[nodiscard]] Rect worldRect() const;

  // For walks down a UI tree that know the parent already (the draw list): the element's
  // own rectangle and the mapping of its own space to canvas units, given the rectangle
  // it is laid out in (see ChildLayoutRect) and the mapping of its parent's space.
  struct Resolved {
    Rect rect;
    CanvasMapping mapping;
    [[nodiscard]] Rect worldRect() const { return mapping.Apply(rect); }
  };
  [[nodiscard]] Resolved ResolveIn(const Rect& parentRect, const CanvasMapping& parentMapping) const;
  // The rectangle the children of `object` are laid out in, in its own space: its
  // RectTransform's, or the whole canvas for a root canvas or an object without one.
  [[nodiscard]] static Rect ChildLayoutRect(const GameObject* object);
  // The mapping of `object`'s own space to canvas units, through its parents.
  [[nodiscard]] static CanvasMapping MappingOf(const GameObject& object);
  // Applies a change of the layout of `root`'s tree while every anchoredPosition in it
  // stays as it was.
  static void KeepAnchoredPositions(GameObject& root, const std::function<void()>& change);

 protected:
  void Awake() override;

 private:
  [[nodiscard]] Rect ParentRect() const;
  [[nodiscard]] Vector2 AnchorReference() const { return AnchorReferenceIn(ParentRect()); }
  [[nodiscard]] Vector2 AnchorReferenceIn(const Rect& parentRect) const;
  [[nodiscard]] Rect RectIn(const Rect& parentRect) const;
  [[nodiscard]] Vector2 LocalPivot() const;
  void WriteLocalPivot(Vector2 local);
  // Applies a change of anchors, pivot or size while every anchoredPosition at and below
  // this element stays as it was.
  void ChangeLayout(const std::function<void()>& change);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  // Until the element is first placed its transform still has the default position; it
  // stands at its anchor point (anchoredPosition zero) meanwhile.
  bool placed_ = false;
};

}  // namespace trilane
