/*
 * Sends pooled arrow objects along tweened curves. SpawArrow takes an arrow from the pool and
 * places it, MoveArrow builds four path points and starts the tween, and the tween's completion
 * starts the hide timer and asks the hit-effect pool for an effect at the arrow's position. Start
 * tints the trails from the equipped effect.
 */
#include "gameplay/PoolingArrow.h"

#include <algorithm>

#include "content/GlobalData.h"
#include "core/ConstraintsProperty.h"
#include "engine/GameObject.h"
#include "engine/ObjectPool.h"
#include "engine/Waits.h"
#include "engine/World.h"
#include "engine/render/TrailRenderer.h"
#include "gameplay/PoolingEffectArrow.h"

namespace trilane {

namespace {
constexpr float kShownAfterLanding = 0.5f;
constexpr float kLookAhead = 100;
constexpr float kShortOfTarget = 0.5f;
}  // namespace

Vector3 PoolingArrow::GetPoint(Vector3 pos1, Vector3 pos2, float percent) {
  return Vector3::Lerp(pos1, pos2, std::clamp(percent, 0.0f, 1.0f));
}

void PoolingArrow::Start() {
  if (!trailEff.empty()) SetActiveEff(GlobalData::ActiveEffectId());
}

// An id outside the colour table leaves the trails as they are, and arrows without a TrailRenderer
// are skipped.
void PoolingArrow::SetActiveEff(int id) {
  if (id < 0 || id >= static_cast<int>(trailEff.size())) return;
  for (GameObject* arrow : arrows)
    if (auto* trail = arrow->GetComponent<TrailRenderer>()) trail->color = trailEff[static_cast<size_t>(id)];
}

void PoolingArrow::SpawArrow(Vector3 posFrom, Vector3 posTo) {
  _pathMove[0] = posFrom;
  GameObject* arrow = ObjectPool<GameObject>::Take(arrows, gameObject());
  if (!arrow) return;
  // MoveArrow reads its starting point from the transform, so a reused arrow has to be placed
  // before the call.
  arrow->transform().SetPosition(posFrom);
  MoveArrow(*arrow, posTo);
}

void PoolingArrow::MoveArrow(GameObject& arrowObj, Vector3 posTo) {
  Random& random = world().random();
  const Vector3 p0 = arrowObj.transform().position();
  const float a = random.Range(-0.5f, 0.5f);
  const float b = random.Range(0.5f, 1.0f);
  const float c = random.Range(-0.5f, 0.5f);
  const float d = random.Range(0.5f, 0.1f);
  // For z from 0 to 40 the points lie at z 0, 10, 30 and 39.5; the random offsets bend only x and
  // y of the two inner points.
  _pathMovePreview = {p0, GetPoint(p0, posTo, 0.25f) + Vector3{a, b, 0}, GetPoint(p0, posTo, 0.75f) + Vector3{c, d, 0},
                      Vector3{posTo.x, posTo.y, posTo.z - kShortOfTarget}};
  GameObject* arrow = &arrowObj;
  world()
      .tweens()
      .Path(arrowObj.transform(), {_pathMovePreview.begin(), _pathMovePreview.end()}, ConstraintsProperty::TimeMoveArrow,
            kLookAhead)
      .OnComplete([this, arrow] {
        StartCoroutine(HideAfterLanding(arrow));
        if (PoolingEffectArrow::instance) PoolingEffectArrow::instance->SpawEffArrow(arrow->transform().position());
      });
}

Routine PoolingArrow::HideAfterLanding(GameObject* arrow) {
  co_await Seconds{kShownAfterLanding};
  arrow->SetActive(false);
}

}  // namespace trilane
