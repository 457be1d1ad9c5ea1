#pragma once
#include <span>

#include "economy/ShopEffectItem.h"
#include "engine/Color.h"

namespace trilane {

// One weapon effect as the scenes dress it: how the shop sells it, the sword's material
// (the renderer's blade look of that name), and the colours and particle look of its
// glow on the sword and bow, its arrow trail and its hit sparks.
struct WeaponEffect {
  ShopEffectItem item;
  const char* material;
  const char* aura;  // the particle look of the glow ("aura-embers", "aura-snow" ...)
  Color glow;        // the glow on the sword and the bow, and the hit sparks
  Color trail;       // the arrow's trail
};

// The effects shop's catalogue, in effect id order. Effect 0 is everyone's from the start.
[[nodiscard]] std::span<const WeaponEffect> WeaponEffects();

}  // namespace trilane
