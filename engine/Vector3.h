/*
 * Plain float triples with componentwise arithmetic, passed by value. The operators check nothing;
 * only normalized() guards against a length too small to divide by.
 */
#pragma once
#include <cmath>

namespace trilane {

// A 3D vector in the world's left-handed frame: x right, y up, z forward.
struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  // Exact comparison, with no tolerance for rounding.
  constexpr bool operator==(const Vector3&) const = default;

  [[nodiscard]] float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Avoids the square root; compare it with a squared limit, such as 1e-12 for a distance of 1e-6.
  [[nodiscard]] constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  [[nodiscard]] Vector3 normalized() const {
    const float m = magnitude();
    // (3, 0, 4) has length 5 and gives (0.6, 0, 0.8). A length of 1e-6 or less gives zero, so
    // callers cannot count on a unit vector.
    return m > 1e-6f ? *this / m : zero();
  }

  [[nodiscard]] static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  [[nodiscard]] static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the arguments sets the sign: right x up gives forward (0, 0, 1), up x right gives
  // its opposite.
  [[nodiscard]] static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  // Not clamped, so a `t` outside 0..1 goes beyond the ends.
  [[nodiscard]] static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  [[nodiscard]] static float Distance(Vector3 a, Vector3 b) { return (b - a).magnitude(); }
};

}  // namespace trilane
