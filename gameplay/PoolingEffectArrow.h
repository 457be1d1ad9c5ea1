#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace trilane {

class GameObject;

// The small hit effects where arrows land; each effect hides itself when it has played.
class PoolingEffectArrow : public Component {
 public:
  inline static PoolingEffectArrow* instance = nullptr;

  // Scene data, at least one; element 0 is the template for copies.
  std::vector<GameObject*> effArrows;

  void SpawEffArrow(Vector3 pos);

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace trilane
