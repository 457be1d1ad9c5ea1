#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace trilane {

namespace {

Vector2 Times(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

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

void RectTransform::SetSize(Vector2 size) {
  SetSizeDelta(size - Times(ParentRect().size(), anchorMax_ - anchorMin_));
}

void RectTransform::SetAnchoredPosition(Vector2 position) { WriteLocalPivot(AnchorReference() + position); }

Vector2 RectTransform::size() const { return Times(ParentRect().size(), anchorMax_ - anchorMin_) + sizeDelta_; }

Rect RectTransform::rect() const {
  const Vector2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Rect RectTransform::worldRect() const {
  const GameObject* parent = gameObject().parent();
  const Vector2 local = LocalPivot();
  const Vector3 pivotLocal{local.x, local.y, transform().localPosition.z};
  const Vector3 pivotWorld = parent ? parent->transform().TransformPoint(pivotLocal) : pivotLocal;
  const Vector3 parentScale = parent ? parent->transform().lossyScale() : Vector3::one();
  const Vector2 scale{parentScale.x * transform().localScale.x, parentScale.y * transform().localScale.y};
  const Rect own = rect();
  const Vector2 a = Vector2{pivotWorld.x, pivotWorld.y} + Times(own.min(), scale);
  const Vector2 b = Vector2{pivotWorld.x, pivotWorld.y} + Times(own.max(), scale);
  return Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
}

Rect RectTransform::ParentRect() const {
  const GameObject* parent = gameObject().parent();
  const Canvas* canvas = parent ? parent->GetComponent<Canvas>() : nullptr;
  if (parent && !(canvas && !parent->parent()))
    if (const auto* parentRect = parent->GetComponent<RectTransform>()) return parentRect->rect();
  const Vector2 resolution = canvas ? canvas->referenceResolution : Canvas::kReferenceResolution;
  return {0, 0, resolution.x, resolution.y};
}

Vector2 RectTransform::AnchorReference() const {
  const Rect parent = ParentRect();
  const Vector2 anchorAtPivot = anchorMin_ + Times(anchorMax_ - anchorMin_, pivot_);
  return parent.min() + Times(parent.size(), anchorAtPivot);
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
  placed_ = true;
}

void RectTransform::ChangeLayout(const std::function<void()>& change) {
  std::vector<std::pair<RectTransform*, Vector2>> kept;
  CollectRects(gameObject(), kept);
  change();
  for (auto& [rt, position] : kept) rt->SetAnchoredPosition(position);
}

}  // namespace trilane
