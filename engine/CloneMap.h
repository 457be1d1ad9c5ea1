#pragma once
#include <type_traits>
#include <unordered_map>

namespace trilane {

class Component;
class GameObject;
class Transform;

// Original -> copy for every object and component of a subtree that Instantiate copied.
// A component's OnCloned hook passes its pointers through Remap so that references into
// its own subtree point into the copy; references to anything outside stay as they are.
class CloneMap {
 public:
  void Add(const GameObject* original, GameObject* copy) { objects_[original] = copy; }
  void Add(const Component* original, Component* copy) { components_[original] = copy; }

  [[nodiscard]] GameObject* Remap(GameObject* original) const { return Lookup(objects_, original); }
  [[nodiscard]] Transform* Remap(Transform* original) const;

  template <typename T>
    requires std::is_base_of_v<Component, T>
  [[nodiscard]] T* Remap(T* original) const {
    return static_cast<T*>(Lookup(components_, static_cast<Component*>(original)));
  }

 private:
  template <typename Key, typename Value>
  static Value* Lookup(const std::unordered_map<const Key*, Value*>& map, Value* original) {
    if (!original) return nullptr;
    const auto it = map.find(original);
    return it == map.end() ? original : it->second;
  }

  std::unordered_map<const GameObject*, GameObject*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

}  // namespace trilane
