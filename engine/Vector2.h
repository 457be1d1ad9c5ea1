/*
 * Plain float pairs with componentwise arithmetic, passed by value; nothing is clamped or checked,
 * so dividing by zero is left to float rules.
 */
#pragma once
#include <cmath>

namespace trilane {

// A 2D vector: screen positions, anchored UI positions.
struct Vector2 {
  float x = 0;
  float y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  // Exact comparison: results that differ only by rounding are unequal.
  constexpr bool operator==(const Vector2&) const = default;

  [[nodiscard]] float magnitude() const { return std::sqrt(x * x + y * y); }
  // `t` is not limited to 0..1: from (0, 0) to (10, 4), 1.5 gives (15, 6).
  [[nodiscard]] static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  [[nodiscard]] static float Distance(Vector2 a, Vector2 b) { return (b - a).magnitude(); }
};

}  // namespace trilane
