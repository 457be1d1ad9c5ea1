#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Vector3.h"

namespace trilane {

// One particle as the renderer draws it.
struct Particle {
  Vector3 position;
  float size = 0;  // across, in the units of the position
  Color color;
};

// A particle effect at one moment, as the renderer sees it.
struct EmitterState {
  std::string_view kind;  // the effect's look: "death-burst", "slash", "weapon-aura" ...
  Color color;
  float duration = 1;  // of one burst (or one loop)
  bool loop = false;
  float time = 0;      // since it started playing
  uint32_t seed = 1;   // tells apart effects that play side by side
  Vector3 origin;
  float scale = 1;     // world units per unit of the look (canvas effects use a big one)
};

// The particles of an effect. They are not simulated step by step: each one's place
// follows from its index, the seed and the time, so an effect costs nothing while nobody
// draws it and a paused one stands still.
class ParticleLooks {
 public:
  [[nodiscard]] static std::vector<Particle> Emit(const EmitterState& state);
};

}  // namespace trilane
