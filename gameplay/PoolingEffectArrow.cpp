/*
 * Recolours the pooled hit effects at start and, for each hit, takes one from the pool and moves
 * it to the landing point; PoolingArrow calls it when an arrow's flight ends.
 */
#include "gameplay/PoolingEffectArrow.h"

#include "content/GlobalData.h"
#include "engine/GameObject.h"
#include "engine/ObjectPool.h"
#include "engine/ParticleSystem.h"

namespace trilane {

void PoolingEffectArrow::Start() {
  if (!colorEff.empty()) SetActiveEff(GlobalData::ActiveEffectId());
}

void PoolingEffectArrow::SetActiveEff(int id) {
  // An id outside the table changes no colour.
  if (id < 0 || id >= static_cast<int>(colorEff.size())) return;
  for (GameObject* effect : effArrows)
    if (auto* sparks = effect->GetComponent<ParticleSystem>()) sparks->color = colorEff[static_cast<size_t>(id)];
}

void PoolingEffectArrow::SpawEffArrow(Vector3 pos) {
  if (GameObject* effect = ObjectPool<GameObject>::Take(effArrows, gameObject())) effect->transform().SetPosition(pos);
}

}  // namespace trilane
