/*
 * Turns the local box into world bounds, taking absolute sizes so that a negative (mirroring)
 * scale cannot turn it inside out.
 */
#include "engine/TriggerVolume.h"

#include "engine/GameObject.h"

namespace trilane {

Bounds TriggerVolume::bounds() const {
  const Transform& t = transform();
  const Vector3 scale = t.lossyScale();
  const Vector3 scaled = Vector3::Scale(size, scale);
  return {t.position() + Vector3::Scale(center, scale),
          {std::fabs(scaled.x), std::fabs(scaled.y), std::fabs(scaled.z)}};
}

}  // namespace trilane
