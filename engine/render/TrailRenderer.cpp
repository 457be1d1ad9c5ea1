/*
 * Keeps a time-stamped queue of the places the object passed, trimmed by age.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/Transform.h"
#include "engine/World.h"

namespace trilane {

void TrailRenderer::LateUpdate() {
  const double now = world().time().time;
  const Vector3 here = transform().position();
  // Distance is measured from the last stored point, so slow movement adds up: at 0.1, steps of
  // 0.04 add a point on the third.
  if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
  else
    points_.back().time = now;  // standing still keeps the head fresh
  while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
}

}  // namespace trilane
