#pragma once
#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "render/Affine.h"

namespace trilane {

// Which of the renderer's passes a face belongs to. The flat ground goes first (it lies
// under everything), then soft shadows on it, then the upright world sorted by depth.
enum class DrawPass : uint8_t { Ground, Shadow, Scene };

// One triangle of a posed model; its normal cross(b - a, c - a) points out of its front.
struct Face {
  Vector3 v[3];
  Color color;
  bool lit = true;        // false: glowing, takes no shading (eyes, lava, star)
  bool twoSided = false;  // leaves, flags, wings: drawn from both sides
  DrawPass pass = DrawPass::Scene;
  int cluster = 0;        // faces of one cluster sort together at the cluster's anchor
};

// Collects the faces of models built from simple solids, under a stack of placements.
// Closed solids (boxes, cylinders, spheres) orient their faces outwards by themselves.
class MeshBuilder {
 public:
  MeshBuilder();

  void Clear();
  void Push(const Affine& placement);  // later faces are placed by this, inside the current
  void Pop();
  [[nodiscard]] const Affine& current() const { return stack_.back(); }

  void SetPass(DrawPass pass) { pass_ = pass; }
  void SetLit(bool lit) { lit_ = lit; }
  void SetTwoSided(bool twoSided) { twoSided_ = twoSided; }
  // Faces from here on sort as one group at `anchor` (a point of the current placement).
  void BeginCluster(Vector3 anchor);

  void Triangle(Vector3 a, Vector3 b, Vector3 c, Color color);
  void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color);  // a-b-c-d around the front
  void Box(Vector3 center, Vector3 size, Color color);
  void Box(Vector3 center, Vector3 size, Color side, Color top);
  // A cylinder, cone or frustum standing on `base` along +y.
  void Cylinder(Vector3 base, float bottomRadius, float topRadius, float height, int sides, Color color);
  void Sphere(Vector3 center, Vector3 radii, int rings, int segments, Color color);
  // A flat regular polygon facing up, at `center`.
  void Disc(Vector3 center, float radius, int sides, Color color);
  // A flat ring facing up between two radii.
  void Ring(Vector3 center, float innerRadius, float outerRadius, int sides, Color color);

  [[nodiscard]] const std::vector<Face>& faces() const { return faces_; }
  [[nodiscard]] const std::vector<Vector3>& clusterAnchors() const { return anchors_; }

 private:
  // Adds a face placed by the current placement, turned to face away from `inside`.
  void SolidFace(Vector3 a, Vector3 b, Vector3 c, Vector3 inside, Color color);
  void Add(Vector3 a, Vector3 b, Vector3 c, Color color);

  std::vector<Affine> stack_;
  std::vector<Face> faces_;
  std::vector<Vector3> anchors_;
  DrawPass pass_ = DrawPass::Scene;
  bool lit_ = true;
  bool twoSided_ = false;
};

}  // namespace trilane
