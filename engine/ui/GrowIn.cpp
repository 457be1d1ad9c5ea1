/*
 * Restarts the growth on every enable; running tweens are killed before the new one is added, so
 * the kill cannot take it too.
 */
#include "engine/ui/GrowIn.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TweenService.h"
#include "engine/World.h"

namespace trilane {

void GrowIn::OnEnable() {
  TweenService& tweens = world().tweens();
  tweens.KillTweensOf(gameObject());
  transform().localScale = Vector3::one() * fromScale;
  tweens.Scale(transform(), Vector3::one(), seconds).SetEase(Ease::OutBack).SetIgnoreTimeScale();
}

}  // namespace trilane
