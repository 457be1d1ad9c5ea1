/*
 * Remaps a transform through its owning object, as CloneMap keeps no table of transforms.
 */
#include "engine/CloneMap.h"

#include "engine/GameObject.h"

namespace trilane {

Transform* CloneMap::Remap(Transform* original) const {
  if (!original) return nullptr;
  GameObject* copy = Remap(&original->gameObject());
  return &copy->transform();
}

}  // namespace trilane
