#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeName.h"
#include "engine/World.h"

namespace trilane {

// Base of a service that lives on a scene object (class CoreData : public
// Singleton<CoreData>). The first instance to wake registers itself; a later one, while
// the first lives, destroys its own object. With isDontDestroyOnLoad set (scene data) the
// registered instance's object survives scene loads. A derived Awake or OnDestroy must
// call this base's first; after it, IsInstance() tells a duplicate on its way out.
template <typename T>
class Singleton : public Component {
 public:
  bool isDontDestroyOnLoad = false;

  // The registered instance; when there is none, warns and returns null.
  [[nodiscard]] static T* instance() {
    if (!instance_) Log::Warning("Do you add component " + TypeName<T>() + " into gameobject?");
    return instance_;
  }
  [[nodiscard]] static bool HasInstance() { return instance_ != nullptr; }

 protected:
  [[nodiscard]] bool IsInstance() const { return instance_ == this; }

  void Awake() override {
    if (instance_ && instance_ != this) {
      world().Destroy(gameObject());
      return;
    }
    instance_ = static_cast<T*>(this);
    if (isDontDestroyOnLoad) world().DontDestroyOnLoad(gameObject());
  }
  void OnDestroy() override {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static inline T* instance_ = nullptr;
};

}  // namespace trilane
