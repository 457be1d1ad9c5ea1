#pragma once
#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

namespace trilane {

// How a burst throws its particles.
enum class ParticleShape {
  Sphere,    // every direction, a little more upwards: hits and deaths
  Fountain,  // a cone upwards: celebrations
  Ring,      // flat outwards along the ground: shock waves
  Sparkle,   // slow drift around the emitter: glints
};

// One particle as the renderer draws it.
struct Particle {
  Vector3 position;  // world
  float size = 0;    // world units across
  Color color;
};

// A particle effect that plays for a while and then stops by itself (unless it loops).
// Particles are not simulated step by step: each one's place follows from its index, the
// burst and the time since Play, so a copied or paused effect stays consistent and costs
// nothing while nobody draws it. Particles move with the emitter's world position.
class ParticleSystem : public Component {
 public:
  int count = 24;
  float lifetime = 0.7f;      // seconds each particle lives
  float emitDuration = 0;     // births spread over this long; 0 is a single burst
  float speed = 5;            // units per second at birth
  float speedSpread = 0.4f;   // fraction by which each particle's speed varies
  float gravity = 9.8f;       // downward pull, units per second squared
  float startSize = 0.3f;
  float endSize = 0.05f;
  Color startColor = Color(1, 0.9f, 0.4f, 1);
  Color endColor = Color(1, 0.3f, 0.1f, 0);
  ParticleShape shape = ParticleShape::Sphere;
  bool playOnEnable = false;
  bool loop = false;
  uint32_t seed = 1;

  void Play();  // from the start, with fresh directions
  void Stop();  // at once: no particle is drawn afterwards
  [[nodiscard]] bool isPlaying() const { return playing_; }
  [[nodiscard]] float time() const { return time_; }
  [[nodiscard]] float totalDuration() const { return emitDuration + lifetime; }
  [[nodiscard]] std::vector<Particle> Particles() const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  [[nodiscard]] Vector3 Direction(uint32_t& hash) const;

  float time_ = 0;
  bool playing_ = false;
  uint32_t burst_ = 0;
};

}  // namespace trilane
