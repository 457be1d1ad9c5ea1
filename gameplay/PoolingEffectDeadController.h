#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace trilane {

class DeActiveEffDown;

// The death effects shown where monsters are killed; grows as needed, never shrinks.
class PoolingEffectDeadController : public Component {
 public:
  inline static PoolingEffectDeadController* instance = nullptr;

  // Scene data, at least one; element 0 is the template for copies.
  std::vector<DeActiveEffDown*> deActiveEffDowns;

  void Spawn(Vector3 pos);

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace trilane
