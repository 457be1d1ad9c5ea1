/*
 * Gives the star its time, moves it to the z that PoolingMonters computes for that time, keeping x
 * and y, and then makes it visible; without a star nothing happens.
 */
#include "gameplay/StarController.h"

#include "engine/GameObject.h"
#include "gameplay/PoolingMonters.h"
#include "gameplay/StarControllerPiece.h"

namespace trilane {

void StarController::ShowStar(float timeMusic) {
  if (!stars) return;
  stars->SetUpStar(timeMusic);
  Transform& t = stars->transform();
  const Vector3 at = t.position();
  t.SetPosition({at.x, at.y, PoolingMonters::instance->ZForNote(timeMusic)});
  stars->gameObject().SetActive(true);
}

}  // namespace trilane
