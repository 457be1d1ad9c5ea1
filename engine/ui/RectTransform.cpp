/*
 * Resolves anchors, pivot and size into rectangles by walking up the parents, with no result
 * cached. A rectangle depends on its parent's rectangle, never on positions; the pivot's resolved
 * place is stored in the Transform. A layout change therefore records the anchored positions of
 * the whole subtree, applies itself, then writes new places from the moved anchor points.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace trilane {

namespace {

Vector2 Times(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// Goes on through objects without a RectTransform, as elements may lie below them.
void CollectRects(GameObject& object, std::vector<std::pair<RectTransform*, Vector2>>& out) {
  if (auto* rt = object.GetComponent<RectTransform>()) out.emplace_back(rt, rt->anchoredPosition());
  for (GameObject* child : object.children()) CollectRects(*child, out);
}

}  // namespace

void RectTransform::Awake() {
  if (!placed_) WriteLocalPivot(LocalPivot());
}

void RectTransform::SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, anchorMax_); }

void RectTransform::SetAnchorMax(Vector2 anchor) { SetAnchors(anchorMin_, anchor); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  ChangeLayout([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void RectTransform::SetPivot(Vector2 pivot) {
  if (pivot == pivot_) return;
  ChangeLayout([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
  if (sizeDelta == sizeDelta_) return;
  ChangeLayout([&] { sizeDelta_ = sizeDelta; });
}

// In a parent 400 wide with anchors 0 to 1, a width of 300 stores -100, so the element still
// stretches when the parent is resized later.
void RectTransform::SetSize(Vector2 size) { SetSizeDelta(size - Times(ParentRect().size(), anchorMax_ - anchorMin_)); }

void RectTransform::SetAnchoredPosition(Vector2 position) { WriteLocalPivot(AnchorReference() + position); }

Vector2 RectTransform::size() const { return rect().size(); }

Rect RectTransform::rect() const { return RectIn(ParentRect()); }

Rect RectTransform::worldRect() const {
  const GameObject* parent = gameObject().parent();
  return ResolveIn(ParentRect(), parent ? MappingOf(*parent) : CanvasMapping{}).worldRect();
}

RectTransform::Resolved RectTransform::ResolveIn(const Rect& parentRect, const CanvasMapping& parentMapping) const {
  const Vector3& p = transform().localPosition;
  const Vector3& s = transform().localScale;
  // Until the element is placed, localPosition says nothing about its layout, so the anchor point
  // stands in.
  const Vector2 pivotInParent = placed_ ? Vector2{p.x, p.y} : AnchorReferenceIn(parentRect);
  return {RectIn(parentRect), parentMapping.Child(pivotInParent, {s.x, s.y})};
}

Rect RectTransform::ParentRect() const { return ChildLayoutRect(gameObject().parent()); }

Rect RectTransform::ChildLayoutRect(const GameObject* object) {
  const Canvas* canvas = object ? object->GetComponent<Canvas>() : nullptr;
  // A root canvas wins over its own RectTransform; a nested canvas uses its RectTransform if it
  // has one, else its reference resolution.
  const bool rootCanvas = canvas && !object->parent();
  if (object && !rootCanvas)
    if (const auto* rt = object->GetComponent<RectTransform>()) return rt->rect();
  if (rootCanvas) return {0, 0, canvas->layoutSize().x, canvas->layoutSize().y};
  const Vector2 resolution = canvas ? canvas->referenceResolution : Canvas::kReferenceResolution;
  return {0, 0, resolution.x, resolution.y};
}

CanvasMapping RectTransform::MappingOf(const GameObject& object) {
  const GameObject* parent = object.parent();
  const CanvasMapping parentMapping = parent ? MappingOf(*parent) : CanvasMapping{};
  if (const auto* rt = object.GetComponent<RectTransform>())
    return rt->ResolveIn(rt->ParentRect(), parentMapping).mapping;
  const Vector3& p = object.transform().localPosition;
  const Vector3& s = object.transform().localScale;
  return parentMapping.Child({p.x, p.y}, {s.x, s.y});
}

Vector2 RectTransform::AnchorReferenceIn(const Rect& parentRect) const {
  // The pivot picks a point between the anchors: 0.25 and 0.75 with pivot 0 give 0.25, which in a
  // parent spanning -200 to 200 is -100.
  const Vector2 anchorAtPivot = anchorMin_ + Times(anchorMax_ - anchorMin_, pivot_);
  return parentRect.min() + Times(parentRect.size(), anchorAtPivot);
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
  // Anchors 0 to 1 in a parent 400 wide with sizeDelta -20 give width 380; pivot 0.5 then puts the
  // left edge at -190.
  const Vector2 s = Times(parentRect.size(), anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::LocalPivot() const {
  if (!placed_) return AnchorReference();
  const Vector3& p = transform().localPosition;
  return {p.x, p.y};
}

void RectTransform::WriteLocalPivot(Vector2 local) {
  Vector3& p = transform().localPosition;
  p.x = local.x;
  p.y = local.y;
  // From here on localPosition is what counts, even if the element has not been through Awake.
  placed_ = true;
}

void RectTransform::ChangeLayout(const std::function<void()>& change) { KeepAnchoredPositions(gameObject(), change); }

void RectTransform::KeepAnchoredPositions(GameObject& root, const std::function<void()>& change) {
  std::vector<std::pair<RectTransform*, Vector2>> kept;
  CollectRects(root, kept);
  change();
  // Any order works, since a parent's position does not enter its rectangle. The pointers are raw,
  // so the change must not destroy a collected element.
  for (auto& [rt, position] : kept) rt->SetAnchoredPosition(position);
}

}  // namespace trilane
