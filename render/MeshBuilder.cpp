/*
 * Breaks simple solids into triangles and stores them already placed, so faces() can be used
 * without the stack. Shape calls work in local coordinates, pass their points through the top
 * placement, and end in Add, which stamps the current pass, lighting, sidedness and cluster on the
 * face. Those settings therefore affect only faces added after they are set, and they stay until
 * changed or cleared. Solids pick their winding from an inside point, while flat shapes rely on
 * the order of their corners.
 */
#include "render/MeshBuilder.h"

#include <cmath>
#include <numbers>

namespace trilane {
namespace {
constexpr float kTau = 2 * std::numbers::pi_v<float>;
}

MeshBuilder::MeshBuilder() { Clear(); }

void MeshBuilder::Clear() {
  // The identity at the bottom of the stack makes current() valid before any Push.
  stack_.assign(1, Affine{});
  faces_.clear();
  // Cluster 0 sits at the origin and takes the faces added before the first BeginCluster.
  anchors_.assign(1, Vector3::zero());
  pass_ = DrawPass::Scene;
  lit_ = true;
  twoSided_ = false;
}

// The whole product is stored, so placing a point costs one map however deep the nesting is.
void MeshBuilder::Push(const Affine& placement) { stack_.push_back(current() * placement); }

void MeshBuilder::Pop() {
  // The bottom entry is kept even when there are more pops than pushes, since current() reads the
  // last element.
  if (stack_.size() > 1) stack_.pop_back();
}

// The anchor is placed now, so a later Push or Pop does not move it.
void MeshBuilder::BeginCluster(Vector3 anchor) { anchors_.push_back(current().Point(anchor)); }

// Expects points that are already placed; going through current() again would apply the placement
// twice.
void MeshBuilder::Add(Vector3 a, Vector3 b, Vector3 c, Color color) {
  Face f;
  f.v[0] = a;
  f.v[1] = b;
  f.v[2] = c;
  f.color = color;
  f.lit = lit_;
  f.twoSided = twoSided_;
  f.pass = pass_;
  f.cluster = static_cast<int>(anchors_.size()) - 1;
  faces_.push_back(f);
}

void MeshBuilder::Triangle(Vector3 a, Vector3 b, Vector3 c, Color color) {
  const Affine& m = current();
  Add(m.Point(a), m.Point(b), m.Point(c), color);
}

void MeshBuilder::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color) {
  Triangle(a, b, c, color);
  Triangle(a, c, d, color);
}

void MeshBuilder::SolidFace(Vector3 a, Vector3 b, Vector3 c, Vector3 inside, Color color) {
  const Affine& m = current();
  const Vector3 pa = m.Point(a), pb = m.Point(b), pc = m.Point(c), pi = m.Point(inside);
  const Vector3 normal = Vector3::Cross(pb - pa, pc - pa);
  // A normal that points towards the inside point means the winding is backwards, so two corners
  // are swapped. The test uses placed points, so it also holds under a placement that mirrors.
  if (Vector3::Dot(normal, (pa + pb + pc) / 3 - pi) < 0)
    Add(pa, pc, pb, color);
  else
    Add(pa, pb, pc, color);
}

void MeshBuilder::Box(Vector3 center, Vector3 size, Color color) { Box(center, size, color, color); }

void MeshBuilder::Box(Vector3 center, Vector3 size, Color side, Color top) {
  const Vector3 h = size * 0.5f;
  Vector3 c[8];
  // Bits 0, 1 and 2 of the index choose +x, +y and +z: corner 5 (binary 101) is at +x, -y, +z.
  for (int i = 0; i < 8; ++i)
    c[i] = center + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
  // Each side by its four corners in order around it.
  static constexpr int kSides[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                       {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (int s = 0; s < 6; ++s) {
    const Color color = s == 3 ? top : side;  // side 3 is the top (+y)
    const auto& q = kSides[s];
    SolidFace(c[q[0]], c[q[1]], c[q[2]], center, color);
    SolidFace(c[q[0]], c[q[2]], c[q[3]], center, color);
  }
}

// Each step round the axis adds a wedge: two side triangles and one for each cap. With 8 sides a
// frustum has 32 faces and a cone with a pointed top 16.
void MeshBuilder::Cylinder(Vector3 base, float bottomRadius, float topRadius, float height, int sides,
                           Color color) {
  const Vector3 inside = base + Vector3(0, height * 0.5f, 0);
  const Vector3 top = base + Vector3(0, height, 0);
  for (int i = 0; i < sides; ++i) {
    const float a0 = kTau * static_cast<float>(i) / static_cast<float>(sides);
    const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(sides);
    const Vector3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
    const Vector3 b0 = base + d0 * bottomRadius, b1 = base + d1 * bottomRadius;
    const Vector3 t0 = top + d0 * topRadius, t1 = top + d1 * topRadius;
    // At a top radius of zero t0 and t1 meet, so one triangle closes the side and the top cap is
    // dropped.
    if (topRadius > 0) {
      SolidFace(b0, b1, t1, inside, color);
      SolidFace(b0, t1, t0, inside, color);
      SolidFace(top, t0, t1, inside, color);
    } else {
      SolidFace(b0, b1, top, inside, color);
    }
    if (bottomRadius > 0) SolidFace(base, b1, b0, inside, color);
  }
}

void MeshBuilder::Sphere(Vector3 center, Vector3 radii, int rings, int segments, Color color) {
  auto point = [&](int ring, int segment) {
    // Ring 0 is the pole at +y and the last ring the pole at -y.
    const float lat = std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
    const float lon = kTau * static_cast<float>(segment) / static_cast<float>(segments);
    return center + Vector3(std::sin(lat) * std::cos(lon) * radii.x, std::cos(lat) * radii.y,
                            std::sin(lat) * std::sin(lon) * radii.z);
  };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const Vector3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
      // At a pole two corners of the patch coincide, so only one of its two triangles has an area.
      // With 6 rings and 8 segments that leaves 2 * 8 * 5 = 80 faces.
      if (r > 0) SolidFace(a, b, c, center, color);
      if (r < rings - 1) SolidFace(a, c, d, center, color);
    }
  }
}

void MeshBuilder::Disc(Vector3 center, float radius, int sides, Color color) {
  for (int i = 0; i < sides; ++i) {
    const float a0 = kTau * static_cast<float>(i) / static_cast<float>(sides);
    const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(sides);
    // The later angle comes first so that the normal points up: for a quarter turn, z cross x is
    // +y.
    Triangle(center, center + Vector3(std::cos(a1), 0, std::sin(a1)) * radius,
             center + Vector3(std::cos(a0), 0, std::sin(a0)) * radius, color);
  }
}

void MeshBuilder::Ring(Vector3 center, float innerRadius, float outerRadius, int sides, Color color) {
  for (int i = 0; i < sides; ++i) {
    const float a0 = kTau * static_cast<float>(i) / static_cast<float>(sides);
    const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(sides);
    const Vector3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
    Quad(center + d0 * innerRadius, center + d1 * innerRadius, center + d1 * outerRadius,
         center + d0 * outerRadius, color);
  }
}

}  // namespace trilane
