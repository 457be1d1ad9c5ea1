#pragma once
#include <vector>

#include "engine/Color.h"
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
  // The hit sparks' colour per weapon effect id (scene data); the equipped effect's is used.
  std::vector<Color> colorEff;

  void SpawEffArrow(Vector3 pos);
  // Gives every hit effect of the pool (and so every later copy) the sparks of effect `id`.
  void SetActiveEff(int id);

 protected:
  void Awake() override { instance = this; }
  void Start() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace trilane
