#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeName.h"
#include "engine/World.h"

namespace trilane {

// Base of a lazily found component (class MusicGameController : public
// SingletonMono<MusicGameController>). instance() returns the registered one, else the
// first active one in the current World's scenes, else a new object named "[@TypeName]"
// carrying a new one. A derived Awake or OnDestroy must call this base's first.
template <typename T>
class SingletonMono : public Component {
 public:
  [[nodiscard]] static T* instance() {
    if (instance_) return instance_;
    World* world = World::Current();
    if (!world) {
      Log::Error("No world to find " + TypeName<T>() + " in");
      return nullptr;
    }
    if (T* found = world->FindObjectOfType<T>()) return instance_ = found;
    GameObject* holder = world->CreateObject("[@" + TypeName<T>() + "]");
    T* created = holder->AddComponent<T>();
    return instance_ = created;
  }

 protected:
  void Awake() override {
    if (!instance_) instance_ = static_cast<T*>(this);
  }
  void OnDestroy() override {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static inline T* instance_ = nullptr;
};

}  // namespace trilane
