#pragma once
#include "engine/Vector3.h"

namespace trilane {

// A unit rotation. Euler angles are in degrees and apply z, then x, then y, so a yaw of
// 90 turns forward (+z) into right (+x).
struct Quaternion {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Quaternion&) const = default;

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  [[nodiscard]] static Quaternion Euler(Vector3 degrees);
  [[nodiscard]] static Quaternion AngleAxis(float degrees, Vector3 axis);
  // The rotation whose forward is `forward` and whose up is as close to `up` as it can be.
  [[nodiscard]] static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  [[nodiscard]] static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  [[nodiscard]] static float Angle(Quaternion a, Quaternion b);  // degrees between two rotations

  [[nodiscard]] Vector3 eulerAngles() const;  // each in [0, 360)
  [[nodiscard]] Quaternion Inverse() const { return {-x, -y, -z, w}; }
  [[nodiscard]] Quaternion normalized() const;

  Quaternion operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // Inline: the renderer turns every vertex of a frame into view space with one.
  Vector3 operator*(Vector3 v) const {
    const Vector3 q{x, y, z};
    const Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
  }
};

}  // namespace trilane
