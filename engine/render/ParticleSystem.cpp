/*
 * Computes a particle effect on demand from a clock and a burst counter. Play resets the clock and
 * bumps the counter, Update only advances the clock, and Particles derives the visible particles
 * from both without changing anything. Stop clears playing_, which is enough to make Particles
 * return an empty list.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Transform.h"
#include "engine/World.h"

namespace trilane {
namespace {

// Each step is reversible, so different inputs give different results. Zero maps to zero, which is
// why Particles adds 1 to the index before mixing.
uint32_t Mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and never rounds
// up to 1.
float Unit(uint32_t& state) {  // a number in [0, 1), advancing the state
  state = Mix(state + 0x9e3779b9U);
  return static_cast<float>(state >> 8) / 16777216.0f;
}

}  // namespace

void ParticleSystem::Play() {
  time_ = 0;
  playing_ = true;
  // Enters the hash in Particles, so a replay throws in new directions even with the same seed.
  ++burst_;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::OnEnable() {
  if (playOnEnable) Play();
}

void ParticleSystem::Update() {
  if (!playing_) return;
  time_ += world().time().deltaTime;
  // The last birth comes before emitDuration ends, so by emitDuration + lifetime every particle
  // has expired.
  if (!loop && time_ >= totalDuration()) playing_ = false;
}

// Draws two numbers from the hash, and the caller goes on from the advanced state for the speed.
// For a sphere, v = 0.65 gives y = 0.6 and r = 0.8, a unit vector; v below 0.35 points downwards.
Vector3 ParticleSystem::Direction(uint32_t& hash) const {
  const float u = Unit(hash), v = Unit(hash);
  const float angle = u * 2 * std::numbers::pi_v<float>;
  switch (shape) {
    case ParticleShape::Fountain: {
      const float spread = 0.35f + 0.25f * v;
      return Vector3(std::cos(angle) * spread, 1, std::sin(angle) * spread).normalized();
    }
    case ParticleShape::Ring:
      return {std::cos(angle), 0.08f, std::sin(angle)};
    case ParticleShape::Sphere:
    case ParticleShape::Sparkle: {
      const float y = std::clamp(v * 2 - 0.7f, -1.0f, 1.0f);  // upper half favoured
      const float r = std::sqrt(std::max(0.0f, 1 - y * y));
      return {std::cos(angle) * r, y, std::sin(angle) * r};
    }
  }
  return Vector3::up();
}

std::vector<Particle> ParticleSystem::Particles() const {
  std::vector<Particle> out;
  if (!playing_ || count <= 0 || lifetime <= 0) return out;
  const Vector3 origin = transform().position();
  const float scale = transform().lossyScale().x;
  const float period = totalDuration();
  out.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // With 4 particles over 1 second the births fall at 0, 0.25, 0.5 and 0.75.
    const float birth = emitDuration * static_cast<float>(i) / static_cast<float>(count);
    float age = time_ - birth;
    int cycle = 0;  // a looping effect throws each particle anew every period
    if (loop && age >= 0) {
      // With a period of 1 s and a lifetime of 0.7 s, an age of 2.5 becomes cycle 2, age 0.5. Ages
      // from 0.7 to 1 are skipped below until the next cycle.
      cycle = static_cast<int>(age / period);
      age -= static_cast<float>(cycle) * period;
    }
    if (age < 0 || age >= lifetime) continue;
    uint32_t hash = Mix(seed * 0x45d9f3bU ^ Mix(burst_ * 0x27d4eb2dU + static_cast<uint32_t>(cycle)) ^
                        Mix(static_cast<uint32_t>(i) + 1));
    const Vector3 dir = Direction(hash);
    // A speedSpread of 0.4 gives factors from 0.6 to 1.4, so a speed of 5 varies from 3 to 7.
    const float jitter = 1 + speedSpread * (Unit(hash) * 2 - 1);
    const float drift = shape == ParticleShape::Sparkle ? 0.25f : 1.0f;
    const float t = age / lifetime;
    Particle p;
    p.position = origin + (dir * (speed * jitter * drift * age) - Vector3(0, 0.5f * gravity * age * age, 0)) * scale;
    p.size = (startSize + (endSize - startSize) * t) * scale;
    p.color = Color::Lerp(startColor, endColor, t);
    out.push_back(p);
  }
  return out;
}

}  // namespace trilane
