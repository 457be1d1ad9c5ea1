/*
 * Builds, blends, measures and takes apart rotations held as unit quaternions. Degrees come in and
 * go out, while the trigonometry inside runs on radians and half angles. Building from Euler
 * angles multiplies three axis rotations, and eulerAngles() solves that same product backwards, so
 * the two must change together. LookRotation and Slerp renormalize their results, because the
 * inverse used by Angle is only a sign flip and holds for unit length alone.
 */
#include "engine/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace trilane {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  // Adding 360 to a tiny negative such as -1e-9 rounds to exactly 360 in float, which would fall
  // outside [0, 360).
  return d >= 360.0f ? 0.0f : d;
}
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 n = axis.normalized();
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
  return AngleAxis(degrees.y, Vector3::up()) * AngleAxis(degrees.x, Vector3::right()) *
         AngleAxis(degrees.z, Vector3::forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0) return identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  if (r.sqrMagnitude() == 0) r = Vector3::Cross(Vector3::forward(), f).normalized();  // looking straight up/down
  // Reached when forward and up both lie along z, where both cross products vanish.
  if (r.sqrMagnitude() == 0) r = Vector3::right();
  const Vector3 u = Vector3::Cross(f, r);
  // Rotation matrix with columns r, u, f to a quaternion.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // Each branch divides by four times the component it takes from the diagonal, chosen large
  // enough to keep the divisor away from zero. A half turn of yaw has trace -1 and m11 = 1, so s =
  // 4 and q = (0, 1, 0, 0).
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::normalized() const {
  const float m = std::sqrt(x * x + y * y + z * z + w * w);
  return m > 0 ? Quaternion{x / m, y / m, z / m, w / m} : identity();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float cosTheta = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (cosTheta < 0) {  // take the short way round
    b = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  float wa = 1 - t, wb = t;
  // Nearly equal rotations keep the linear weights, since sinTheta would approach zero; the final
  // normalization restores unit length.
  if (cosTheta < 0.9995f) {
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    wa = std::sin((1 - t) * theta) / sinTheta;
    wb = std::sin(t * theta) / sinTheta;
  }
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // atan2 of the relative rotation keeps small angles exact, where acos of a dot does not.
  const Quaternion d = a.Inverse() * b;
  const float sinHalf = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // Dropping the sign of w keeps the result within 0 to 180: a relative turn of 270 reads as 90.
  return 2.0f * std::atan2(sinHalf, std::fabs(d.w)) * kRadToDeg;
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): R = Ry * Rx * Rz.
  const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
  const float ex = std::asin(sinX);
  float ey, ez;
  if (std::fabs(sinX) < 0.9999f) {
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  } else {  // gimbal lock: fold z into y
    // At pitch 90 only yaw minus roll is defined, so yaw 30 with roll 10 comes back as yaw 20,
    // roll 0.
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    ez = 0;
  }
  return {WrapDegrees(ex * kRadToDeg), WrapDegrees(ey * kRadToDeg), WrapDegrees(ez * kRadToDeg)};
}

}  // namespace trilane
