#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace trilane {

class World;

// A scene object: name, tag, render layer, active flag, place in the hierarchy, a
// transform and components. The World owns every object; create them with
// World::CreateObject or World::Instantiate, remove them with World::Destroy.
class GameObject : public Object {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  [[nodiscard]] World& world() const { return *world_; }
  [[nodiscard]] Transform& transform() { return transform_; }
  [[nodiscard]] const Transform& transform() const { return transform_; }
  [[nodiscard]] bool CompareTag(std::string_view t) const { return tag == t; }

  [[nodiscard]] bool activeSelf() const { return activeSelf_; }
  [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
  // Shows or hides the object: its subtree gets OnEnable/OnDisable, hiding stops the
  // routines of its components.
  void SetActive(bool active);
  // True from the Destroy call on; the object goes at the end of the frame.
  [[nodiscard]] bool destroyPending() const { return destroyPending_; }

  [[nodiscard]] GameObject* parent() const { return parent_; }
  [[nodiscard]] const std::vector<GameObject*>& children() const { return children_; }
  [[nodiscard]] GameObject* root();
  // worldPositionStays keeps the world position, rotation and scale; otherwise the
  // local values are kept and the object moves with its new parent.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  [[nodiscard]] bool IsChildOf(const GameObject& ancestor) const;  // itself counts
  [[nodiscard]] int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : 0)); }
  // A descendant by name; "a/b" walks a path of direct children, a plain name searches
  // the direct children only. Inactive children are found too.
  [[nodiscard]] GameObject* Find(std::string_view path) const;

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args);
  template <typename T>
  [[nodiscard]] T* GetComponent() const;
  template <typename T>
  [[nodiscard]] std::vector<T*> GetComponents() const;
  // This object first, then its descendants depth first; inactive objects only when asked.
  template <typename T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <typename T>
  [[nodiscard]] T* GetComponentInParent() const;
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;

  GameObject(World& world, std::string name);
  void AttachComponent(std::unique_ptr<Component> component, Component::Cloner cloner);
  template <typename T, typename Visit>
  bool VisitSubtree(bool includeInactive, Visit&& visit) const;

  World* world_;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool removed_ = false;
  bool survivesSceneLoad_ = false;
};

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* added = component.get();
  Component::Cloner cloner = nullptr;
  if constexpr (std::is_copy_constructible_v<T>)
    cloner = [](const Component& original) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(original));
    };
  AttachComponent(std::move(component), cloner);
  return added;
}

template <typename T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* found = dynamic_cast<T*>(c.get()); found && !c->removed_) return found;
  return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& c : components_)
    if (auto* match = dynamic_cast<T*>(c.get()); match && !c->removed_) found.push_back(match);
  return found;
}

template <typename T, typename Visit>
bool GameObject::VisitSubtree(bool includeInactive, Visit&& visit) const {
  if (!includeInactive && !activeInHierarchy_) return false;
  for (const auto& c : components_)
    if (auto* match = dynamic_cast<T*>(c.get()); match && !c->removed_)
      if (visit(match)) return true;
  for (const GameObject* child : children_)
    if (child->VisitSubtree<T>(includeInactive, visit)) return true;
  return false;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitSubtree<T>(includeInactive, [&](T* match) {
    found = match;
    return true;
  });
  return found;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  VisitSubtree<T>(includeInactive, [&](T* match) {
    found.push_back(match);
    return false;
  });
  return found;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (T* found = o->GetComponent<T>()) return found;
  return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace trilane
