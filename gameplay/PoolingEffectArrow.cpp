#include "gameplay/PoolingEffectArrow.h"

#include "engine/GameObject.h"
#include "engine/ObjectPool.h"

namespace trilane {

void PoolingEffectArrow::SpawEffArrow(Vector3 pos) {
  if (GameObject* effect = ObjectPool<GameObject>::Take(effArrows, gameObject())) effect->transform().SetPosition(pos);
}

}  // namespace trilane
