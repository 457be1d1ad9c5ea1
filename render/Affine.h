#pragma once
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace trilane {

// A 3D affine map: a 3x3 linear part (columns = images of the x, y, z axes) and a
// translation. Models are posed with chains of these; the renderer applies them to points.
struct Affine {
  Vector3 x = {1, 0, 0};
  Vector3 y = {0, 1, 0};
  Vector3 z = {0, 0, 1};
  Vector3 t = {0, 0, 0};

  [[nodiscard]] static Affine Translate(Vector3 offset) {
    Affine a;
    a.t = offset;
    return a;
  }
  [[nodiscard]] static Affine Rotate(Quaternion q) {
    Affine a;
    a.x = q * Vector3::right();
    a.y = q * Vector3::up();
    a.z = q * Vector3::forward();
    return a;
  }
  [[nodiscard]] static Affine Scale(Vector3 s) {
    Affine a;
    a.x = {s.x, 0, 0};
    a.y = {0, s.y, 0};
    a.z = {0, 0, s.z};
    return a;
  }
  // Scale, then rotate, then translate: the placement of a transform.
  [[nodiscard]] static Affine TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Affine a = Rotate(rotation);
    a.x *= scale.x;
    a.y *= scale.y;
    a.z *= scale.z;
    a.t = position;
    return a;
  }
  // Degrees about a local axis through `pivot`: how limbs swing.
  [[nodiscard]] static Affine RotateAbout(Vector3 pivot, Vector3 axis, float degrees) {
    return Translate(pivot) * Rotate(Quaternion::AngleAxis(degrees, axis)) * Translate(-pivot);
  }

  [[nodiscard]] Vector3 Point(Vector3 p) const { return x * p.x + y * p.y + z * p.z + t; }
  [[nodiscard]] Vector3 Direction(Vector3 d) const { return x * d.x + y * d.y + z * d.z; }

  // (a * b) applies b first.
  [[nodiscard]] Affine operator*(const Affine& b) const {
    Affine r;
    r.x = Direction(b.x);
    r.y = Direction(b.y);
    r.z = Direction(b.z);
    r.t = Point(b.t);
    return r;
  }
};

}  // namespace trilane
