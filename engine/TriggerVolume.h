#pragma once
#include <cstdint>

#include "engine/Bounds.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

namespace trilane {

// An axis-aligned trigger box: `center` and `size` are in the object's space, placed at
// its world position and stretched by its world scale (rotation is ignored). The object's
// tag tells others what it is. When two enabled volumes on active objects begin to
// overlap, after a fixed step, every component of each object gets OnTriggerEnter with
// the other volume. Disabling the volume (SetEnabled) or hiding its object ends its
// overlaps, so enabling it again inside another volume enters again.
class TriggerVolume : public Component {
 public:
  TriggerVolume() = default;
  TriggerVolume(Vector3 center_, Vector3 size_) : center(center_), size(size_) {}

  Vector3 center = Vector3::zero();
  Vector3 size = Vector3::one();

  [[nodiscard]] Bounds bounds() const;

 private:
  friend class TriggerSystem;
  uint32_t serial_ = 0;  // given when attached; tells volumes apart across reused addresses
};

}  // namespace trilane
