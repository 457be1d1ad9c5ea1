/*
 * Computes world position, rotation and scale by recursing up the parents to a root, whose local
 * values are its world values. Only local values are stored, so moving a parent moves its children
 * without any update step. The world setters convert through the parent as it is at the time of
 * the call.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

namespace trilane {

namespace {
// A zero scale flattens an axis and cannot be undone, so that coordinate becomes 0 rather than
// infinite or NaN.
float SafeInverse(float v) { return v != 0 ? 1.0f / v : 0.0f; }
}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

int Transform::childCount() const { return static_cast<int>(owner_->children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& children = owner_->children();
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return &children[index]->transform();
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* found = owner_->Find(path);
  return found ? &found->transform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Scale comes first, then rotation, then position. With scale 2, a yaw of 90 and position (5, 0,
  // 0), the point (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (7, 0, 0).
  return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector3 s = lossyScale();
  // Undoes the steps of TransformPoint in reverse order, so the scale is divided out last.
  const Vector3 unrotated = rotation().Inverse() * (world - position());
  return {unrotated.x * SafeInverse(s.x), unrotated.y * SafeInverse(s.y), unrotated.z * SafeInverse(s.z)};
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  // The local rotation is on the right because it applies first; swapping the factors would turn
  // the child about the wrong axes.
  return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
  const Transform* p = parent();
  // Inverse only negates x, y and z, which is a true inverse for unit rotations. Normalizing keeps
  // rounding errors from building up over repeated calls.
  localRotation = p ? (p->rotation().Inverse() * world).normalized() : world;
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), localScale) : localScale;
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  const Vector3 direction = worldTarget - position();
  // The limit is on the squared length, so targets closer than 1e-6 units are ignored, as they
  // give no usable direction.
  if (direction.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

}  // namespace trilane
