/*
 * Computes the particles of an effect directly from its elapsed time, keeping nothing between
 * frames. Emit picks a look by kind, works out the age of each particle, and derives its
 * direction, speed and colour from a hash of seed, cycle and index. The same state therefore gives
 * the same picture, and a particle keeps its path from one frame to the next.
 */
#include "render/ParticleLooks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace trilane {
namespace {

enum class Shape { Sphere, Fountain, Ring, Sparkle };

// LookOf fills these by position, so the order of the fields matters; values left out at the end
// keep these defaults.
struct Look {
  Shape shape = Shape::Sphere;
  int count = 20;
  float speed = 5;
  float gravity = 6;     // downwards; negative rises
  float startSize = 0.4f;
  float endSize = 0.05f;
  bool continuous = false;  // births spread over the whole duration (auras, fountains)
  bool rainbow = false;     // each particle takes its own hue (celebrations)
};

Look LookOf(std::string_view kind) {
  if (kind == "slash") return {Shape::Ring, 22, 7, 0, 0.35f, 0.08f};
  if (kind == "weapon-aura") return {Shape::Sparkle, 14, 1.2f, -1.5f, 0.2f, 0.0f, true};
  // The weapon effects' glows: embers that rise, snow that drifts down, sparks that
  // crackle outwards, bubbles that swell as they rise, motes that swirl.
  if (kind == "aura-embers") return {Shape::Sparkle, 26, 1.6f, -4.0f, 0.28f, 0.04f, true};
  if (kind == "aura-snow") return {Shape::Sparkle, 24, 0.8f, 1.2f, 0.26f, 0.12f, true};
  if (kind == "aura-bolts") return {Shape::Ring, 24, 3.0f, 0, 0.2f, 0.02f, true};
  if (kind == "aura-bubbles") return {Shape::Sphere, 18, 0.5f, -2.2f, 0.1f, 0.34f, true};
  if (kind == "aura-motes") return {Shape::Ring, 24, 0.9f, 0.4f, 0.34f, 0.1f, true};
  if (kind == "arrow-hit") return {Shape::Sphere, 12, 3, 4, 0.25f, 0.04f};
  if (kind == "firework" || kind == "fireworks" || kind == "confetti")
    return {Shape::Fountain, 60, 9, 7, 0.35f, 0.12f, true, true};
  if (kind == "score-burst") return {Shape::Sphere, 14, 5, 0, 0.5f, 0.1f};
  return {};  // "death-burst" and anything else: a round burst
}

// Shifts with xor and odd multipliers can each be undone, so different inputs never give the same
// output.
uint32_t Mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

float Unit(uint32_t& state) {  // a number in [0, 1), advancing the state
  state = Mix(state + 0x9e3779b9U);
  // The top 24 bits over 2^24 fit a float exactly, so the result cannot round up to 1.
  return static_cast<float>(state >> 8) / 16777216.0f;
}

Vector3 Direction(Shape shape, uint32_t& hash) {
  const float angle = Unit(hash) * 2 * std::numbers::pi_v<float>;
  const float v = Unit(hash);
  switch (shape) {
    case Shape::Fountain: {
      const float spread = 0.3f + 0.3f * v;
      return Vector3(std::cos(angle) * spread, 1, std::sin(angle) * spread).normalized();
    }
    case Shape::Ring: return {std::cos(angle), 0.1f * (v - 0.5f), std::sin(angle)};
    case Shape::Sphere:
    case Shape::Sparkle: {
      // Height runs from -0.7 to 1.3 before the clamp: v below 0.35 points downwards, and v from
      // 0.85 up points straight up.
      const float y = std::clamp(v * 2 - 0.7f, -1.0f, 1.0f);  // the upper half favoured
      const float r = std::sqrt(std::max(0.0f, 1 - y * y));
      return {std::cos(angle) * r, y, std::sin(angle) * r};
    }
  }
  return Vector3::up();
}

Color Hue(float h) {
  const float r = std::clamp(std::abs(h * 6 - 3) - 1, 0.0f, 1.0f);
  const float g = std::clamp(2 - std::abs(h * 6 - 2), 0.0f, 1.0f);
  const float b = std::clamp(2 - std::abs(h * 6 - 4), 0.0f, 1.0f);
  return {0.4f + 0.6f * r, 0.4f + 0.6f * g, 0.4f + 0.6f * b, 1};
}

}  // namespace

std::vector<Particle> ParticleLooks::Emit(const EmitterState& state) {
  const Look look = LookOf(state.kind);
  std::vector<Particle> out;
  // The floor keeps the divisions by duration and lifetime away from zero.
  const float duration = std::max(state.duration, 0.05f);
  // A burst throws everything at once and lives the whole duration; a continuous effect
  // gives each particle a share of it.
  const float lifetime = look.continuous ? duration * 0.6f : duration;
  out.reserve(static_cast<size_t>(look.count));
  for (int i = 0; i < look.count; ++i) {
    // Births are evenly spaced: with 60 particles over 3 seconds, number 30 is born at 1.5 and
    // lives 1.8 seconds.
    const float birth = look.continuous ? duration * static_cast<float>(i) / static_cast<float>(look.count) : 0;
    float age = state.time - birth;
    uint32_t cycle = 0;
    // A looping particle is reborn every duration: at age 7 with a duration of 3 it is in cycle 2
    // at age 1. Bursts do not repeat, even with loop set.
    if (state.loop && look.continuous && age >= 0) {
      cycle = static_cast<uint32_t>(age / duration);
      age -= static_cast<float>(cycle) * duration;
    }
    if (age < 0 || age >= lifetime) continue;
    // The cycle is part of the hash, so a reborn particle takes a new path. Each later Unit call
    // advances this hash, so an added or moved draw changes the values after it.
    uint32_t hash = Mix(state.seed * 0x45d9f3bU ^ Mix(cycle * 0x27d4eb2dU + static_cast<uint32_t>(i) + 1));
    const Vector3 dir = Direction(look.shape, hash);
    // Speed varies from 0.6 to 1.4 times the look's own; sparkles keep 30% of that and rely more
    // on their drift.
    const float speed = look.speed * (0.6f + 0.8f * Unit(hash)) * (look.shape == Shape::Sparkle ? 0.3f : 1.0f);
    const float t = age / lifetime;
    const Vector3 drift = look.shape == Shape::Sparkle
                              ? Vector3(Unit(hash) - 0.5f, Unit(hash) * 0.8f, Unit(hash) - 0.5f) * 1.2f
                              : Vector3::zero();
    Particle p;
    // The position is solved from age in one go, start offset plus speed * age less half gravity *
    // age squared, so frame rate has no effect on it.
    p.position = state.origin +
                 (drift + dir * (speed * age) - Vector3(0, 0.5f * look.gravity * age * age, 0)) * state.scale;
    p.size = (look.startSize + (look.endSize - look.startSize) * t) * state.scale;
    const Color base = look.rainbow ? Hue(Unit(hash)) : state.color;
    // A newborn particle is 60% white; halfway through its life that is down to 15%.
    const Color hot = Color::Lerp(base, Color::white(), 0.6f * (1 - t) * (1 - t));
    // Opacity falls slowly at first: 75% is left at half the lifetime.
    p.color = {hot.r, hot.g, hot.b, base.a * (1 - t * t)};
    out.push_back(p);
  }
  return out;
}

}  // namespace trilane
