#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Color.h"
#include "engine/RenderSettings.h"
#include "render/CameraView.h"
#include "render/MeshBuilder.h"
#include "render/ModelLibrary.h"
#include "render/ParticleLooks.h"

namespace trilane {

class Camera;
class GameObject;
class ParticleSystem;
class TrailRenderer;
class Visual;
class World;

// Turns what a camera sees of the World into coloured screen triangles, back to front:
// models posed by their transforms and animators, lit by one sun and fogged towards the
// fog colour per vertex, then particles and trails. The result is ready for one
// SDL_RenderGeometry call.
class WorldPainter {
 public:
  WorldPainter();

  void Paint(World& world, const Camera& camera, const CameraView& view, std::vector<SDL_Vertex>& out);
  [[nodiscard]] size_t lastTriangleCount() const { return triangles_.size(); }

 private:
  struct Triangle {
    SDL_Vertex v[3];
  };
  // Where a triangle goes in the drawing order, as two numbers that sort as the order
  // does: by pass, then far clusters first, then (in the scene pass) far triangles first,
  // then as they were made (the model's own order: decals after their base). Sorted
  // apart from the triangles, which are five times its size.
  struct DrawOrder {
    DrawOrder(DrawPass pass, float clusterDepth, float depth, uint32_t sequence);
    bool operator<(const DrawOrder& other) const {
      return major != other.major ? major < other.major : minor < other.minor;
    }
    [[nodiscard]] uint32_t sequence() const { return static_cast<uint32_t>(minor); }  // the triangle's index

    uint64_t major;  // pass, cluster depth
    uint64_t minor;  // depth, sequence
  };
  struct ViewVertex {
    Vector3 p;  // view space
    Color c;
  };

  [[nodiscard]] static bool Draws(const Visual& visual, const Camera& camera);
  // Objects of a UI canvas are drawn with the UI, not by the cameras.
  [[nodiscard]] static bool InCanvas(const GameObject& object);
  [[nodiscard]] static uint32_t SeedOf(const ParticleSystem& particles);
  void PaintModel(const Visual& visual, const CameraView& view);
  void PaintShadow(const GameObject& object, const CameraView& view);
  void PaintParticles(const ParticleSystem& particles, const CameraView& view);
  void PaintTrail(const TrailRenderer& trail, const CameraView& view);
  void Emit(const ViewVertex (&v)[3], DrawPass pass, float clusterDepth, const CameraView& view);
  void EmitClipped(const ViewVertex* v, int count, DrawPass pass, float clusterDepth, const CameraView& view);
  [[nodiscard]] Color Fogged(Color c, Vector3 viewPoint) const;
  [[nodiscard]] Color Lit(Color c, Vector3 worldNormal) const;

  ModelLibrary models_;
  MeshBuilder builder_;
  RenderSettings settings_;
  float time_ = 0;
  std::vector<Triangle> triangles_;
  std::vector<DrawOrder> order_;
  std::vector<float> clusterDepths_;  // of the model being painted, kept for its room
  std::unordered_set<std::string> unknownModels_;
};

}  // namespace trilane
