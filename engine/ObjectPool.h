#pragma once
#include <type_traits>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace trilane {

// The pool rule: Get takes the first hidden item in list order and shows it; when every
// item is shown, item 0 is copied as a new child of the pool's owner, appended and shown.
// An item returns by being hidden; pools never shrink. T is GameObject or a component
// type (the item is then the component's object). The list comes from the scene with at
// least one item.
template <typename T = GameObject>
class ObjectPool {
 public:
  ObjectPool() = default;
  ObjectPool(GameObject* owner_, std::vector<T*> items_) : owner(owner_), items(std::move(items_)) {}

  GameObject* owner = nullptr;
  std::vector<T*> items;

  T* Get() { return Take(items, *owner); }

  // The rule on a list kept elsewhere (a game class's own field).
  static T* Take(std::vector<T*>& list, GameObject& poolObject) {
    for (T* item : list)
      if (!ObjectOf(*item).activeSelf()) {
        ObjectOf(*item).SetActive(true);
        return item;
      }
    if (list.empty()) {
      Log::Error("The pool of '" + poolObject.name + "' has nothing to copy");
      return nullptr;
    }
    GameObject* copy = poolObject.world().Instantiate(ObjectOf(*list.front()), &poolObject);
    T* item = ItemOf(*copy);
    list.push_back(item);
    copy->SetActive(true);
    return item;
  }

 private:
  static GameObject& ObjectOf(T& item) {
    if constexpr (std::is_same_v<T, GameObject>)
      return item;
    else
      return item.gameObject();
  }
  static T* ItemOf(GameObject& object) {
    if constexpr (std::is_same_v<T, GameObject>)
      return &object;
    else
      return object.GetComponent<T>();
  }
};

}  // namespace trilane
