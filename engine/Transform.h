#pragma once
#include <string_view>

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace trilane {

class GameObject;

// Position, rotation and scale of an object, local to its parent. World values are
// derived through the parent chain on each query (hierarchies here are shallow).
// The hierarchy itself lives on GameObject; parent()/GetChild() are shortcuts to it.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vector3 localPosition = Vector3::zero();
  Quaternion localRotation = Quaternion::identity();
  Vector3 localScale = Vector3::one();

  [[nodiscard]] GameObject& gameObject() const { return *owner_; }
  [[nodiscard]] Transform* parent() const;
  [[nodiscard]] int childCount() const;
  [[nodiscard]] Transform* GetChild(int index) const;
  [[nodiscard]] Transform* Find(std::string_view path) const;  // see GameObject::Find

  [[nodiscard]] Vector3 position() const;
  void SetPosition(Vector3 world);
  [[nodiscard]] Quaternion rotation() const;
  void SetRotation(Quaternion world);
  [[nodiscard]] Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  [[nodiscard]] Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { localRotation = Quaternion::Euler(degrees); }
  [[nodiscard]] Vector3 lossyScale() const;  // the world scale, axis by axis

  [[nodiscard]] Vector3 forward() const { return rotation() * Vector3::forward(); }
  [[nodiscard]] Vector3 right() const { return rotation() * Vector3::right(); }
  [[nodiscard]] Vector3 up() const { return rotation() * Vector3::up(); }

  // Turns so that forward points at the world point (no change when already there).
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());
  void Translate(Vector3 worldOffset) { SetPosition(position() + worldOffset); }
  [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
  [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;

 private:
  GameObject* owner_;
};

}  // namespace trilane
