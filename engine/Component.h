#pragma once
#include <memory>

#include "engine/CloneMap.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace trilane {

class GameObject;
class Transform;
class TriggerVolume;
class World;

// A behaviour attached to a GameObject. Derive from it, override the hooks you need and
// add it with GameObject::AddComponent<T>(args...). The World calls the hooks:
//  - Awake: once, when the object is first active in the hierarchy (after a scene
//    builder or Instantiate has set every field);
//  - OnEnable / OnDisable: each time the component becomes active-and-enabled or stops
//    being so (SetEnabled, SetActive on the object or an ancestor, destroy);
//  - Start: once, before the first FixedUpdate or Update it gets;
//  - FixedUpdate: each fixed step; Update: each frame; LateUpdate: each frame after
//    routines and tweens (cameras that follow);
//  - OnDestroy: once, when the destroy is committed at the end of the frame (only if
//    Awake ran);
//  - OnTriggerEnter: a trigger volume of this object began to overlap `other` (also
//    delivered to disabled components, so they can enable themselves);
//  - OnApplicationPause / OnApplicationQuit: from the app;
//  - OnCloned: on the copy made by Instantiate, before its Awake; remap pointers into the
//    copied subtree here.
// Copying a component copies its fields (that is how Instantiate clones it); the engine's
// own bookkeeping starts fresh in the copy.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  [[nodiscard]] GameObject& gameObject() const { return *gameObject_; }
  [[nodiscard]] Transform& transform() const;
  [[nodiscard]] World& world() const;

  [[nodiscard]] bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  [[nodiscard]] bool isActiveAndEnabled() const;

  template <typename T>
  [[nodiscard]] T* GetComponent() const;

  // Runs `routine` at once up to its first wait. On an inactive object nothing runs and
  // the handle is empty (with a warning), as hidden objects run no routines.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine handle);  // a no-op for stale handles or other owners' routines
  void StopAllCoroutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(TriggerVolume& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnCloned(const CloneMap& /*map*/) {}

 private:
  friend class GameObject;
  friend class TriggerSystem;
  friend class World;

  using Cloner = std::unique_ptr<Component> (*)(const Component&);

  GameObject* gameObject_ = nullptr;
  Cloner cloner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyPending_ = false;
  bool removed_ = false;         // committed destroy: about to be deleted
};

}  // namespace trilane
