/*
 * Gives the model files their shared waves, easing, colour changes, turns and repeatable
 * randomness. The functions keep no state, so their results depend on the arguments alone.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/Color.h"
#include "render/Affine.h"

// Small helpers the model files share.
namespace trilane::models {

constexpr float kPi = std::numbers::pi_v<float>;

// Phase counts whole cycles, not radians: 0.25 starts at the crest, and 1 is the same as 0.
[[nodiscard]] inline float Wave(float t, float hz, float phase = 0) { return std::sin((t * hz + phase) * 2 * kPi); }
[[nodiscard]] inline float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
[[nodiscard]] inline float SmoothStep(float v) {
  v = Clamp01(v);
  return v * v * (3 - 2 * v);
}
// Alpha is kept, so shading never changes transparency; the channels are not clamped when k is
// above 1.
[[nodiscard]] inline Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
[[nodiscard]] inline Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
[[nodiscard]] inline Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// Turns about the x axis through `pivot`: positive tips the top forward (+z).
[[nodiscard]] inline Affine Pitch(Vector3 pivot, float degrees) {
  return Affine::RotateAbout(pivot, Vector3::right(), degrees);
}
[[nodiscard]] inline Affine Yaw(Vector3 pivot, float degrees) { return Affine::RotateAbout(pivot, Vector3::up(), degrees); }
[[nodiscard]] inline Affine Roll(Vector3 pivot, float degrees) {
  return Affine::RotateAbout(pivot, Vector3::forward(), degrees);
}

// A repeatable pseudo-random number in [0, 1) for scenery placement.
[[nodiscard]] inline float Hash01(uint32_t a, uint32_t b = 0) {
  // The offset on b lets the default 0 still contribute. Unsigned arithmetic wraps, so overflow is
  // well defined.
  uint32_t x = a * 0x9e3779b9U ^ (b + 0x7f4a7c15U) * 0x85ebca6bU;
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  // A float holds 24 bits exactly, so the largest result is 16777215/16777216 and never rounds up
  // to 1.
  return static_cast<float>(x >> 8) / 16777216.0f;
}

}  // namespace trilane::models
