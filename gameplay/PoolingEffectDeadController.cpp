/*
 * Takes a death effect from the pool, moves it to the given point and only then plays it; when the
 * pool yields none, nothing is shown.
 */
#include "gameplay/PoolingEffectDeadController.h"

#include "engine/ObjectPool.h"
#include "gameplay/DeActiveEffDown.h"

namespace trilane {

void PoolingEffectDeadController::Spawn(Vector3 pos) {
  DeActiveEffDown* effect = ObjectPool<DeActiveEffDown>::Take(deActiveEffDowns, gameObject());
  if (!effect) return;
  effect->transform().SetPosition(pos);
  effect->PlayEff(nullptr);
}

}  // namespace trilane
