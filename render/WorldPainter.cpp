#include "render/WorldPainter.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Visual.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"

namespace trilane {
namespace {

constexpr int kTutorialLayer = 9;
const Vector3 kSun = Vector3(-0.35f, 0.85f, -0.45f).normalized();  // towards the sun, behind the camera

Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Which copy an object is: its place among its siblings, looking through a lone model child.
int InstanceOf(const GameObject& object) {
  const GameObject* o = &object;
  // A model that is its parent's single child would report index 0 for each copy, so the parent's
  // place is used instead: under the third sibling it gives 2. A parent that has no parent of its
  // own is not climbed to.
  if (o->parent() && o->parent()->children().size() == 1 && o->parent()->parent()) o = o->parent();
  return o->parent() ? o->GetSiblingIndex() : 0;
}

ModelPose PoseOf(const GameObject& object, float time) {
  ModelPose pose;
  pose.time = time;
  pose.instance = InstanceOf(object);
  pose.phase = static_cast<float>(pose.instance) * 0.37f;
  if (const Animator* animator = object.GetComponentInParent<Animator>()) {
    pose.state = animator->currentState();
    pose.stateTime = animator->stateTime();
    pose.running = animator->GetBool("idleToRun");
  }
  return pose;
}

// A depth as a number that sorts the far first: the float's bits turned to sort as its
// value does (both zeros alike), then reversed.
uint64_t FarFirst(float depth) {
  const uint32_t bits = std::bit_cast<uint32_t>(depth + 0.0f);
  const uint32_t ascending = (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
  return ~ascending;
}

}  // namespace

WorldPainter::DrawOrder::DrawOrder(DrawPass pass, float clusterDepth, float depth, uint32_t sequence)
    : major(static_cast<uint64_t>(pass) << 32 | FarFirst(clusterDepth)),
      minor((pass == DrawPass::Scene ? FarFirst(depth) : 0) << 32 | sequence) {}

bool WorldPainter::Draws(const Visual& visual, const Camera& camera) {
  const GameObject& object = visual.gameObject();
  if (visual.kind.empty() || !visual.enabled() || !camera.DrawsLayer(object.layer) || InCanvas(object)) return false;
  // The tutorial's markers show only while the tutorial lifts them onto its layer.
  return !visual.kind.starts_with("tutorial-") || object.layer == kTutorialLayer;
}

bool WorldPainter::InCanvas(const GameObject& object) { return object.GetComponentInParent<Canvas>() != nullptr; }

// Built from the sibling place and the length of the kind, not from the clock, so an emitter keeps
// its seed from frame to frame while its place holds. Place 2 with a five-letter kind gives 2 *
// 7919 + 5 = 15843.
uint32_t WorldPainter::SeedOf(const ParticleSystem& particles) {
  return static_cast<uint32_t>(InstanceOf(particles.gameObject()) * 7919) + static_cast<uint32_t>(particles.kind.size());
}

WorldPainter::WorldPainter() {
  triangles_.reserve(16384);
  order_.reserve(16384);
}

void WorldPainter::Paint(World& world, const Camera& camera, const CameraView& view, std::vector<SDL_Vertex>& out) {
  settings_ = world.renderSettings();
  time_ = static_cast<float>(world.time().time);
  triangles_.clear();
  order_.clear();
  for (Visual* visual : world.FindObjectsOfType<Visual>()) {
    const GameObject& object = visual->gameObject();
    if (!Draws(*visual, camera)) continue;
    PaintModel(*visual, view);
    if (visual->castsShadow) PaintShadow(object, view);
  }
  for (ParticleSystem* particles : world.FindObjectsOfType<ParticleSystem>())
    if (particles->isPlaying() && camera.DrawsLayer(particles->gameObject().layer) &&
        !InCanvas(particles->gameObject()))
      PaintParticles(*particles, view);
  for (TrailRenderer* trail : world.FindObjectsOfType<TrailRenderer>())
    if (trail->enabled() && camera.DrawsLayer(trail->gameObject().layer)) PaintTrail(*trail, view);

  std::sort(order_.begin(), order_.end());
  out.reserve(out.size() + triangles_.size() * 3);
  for (const DrawOrder& o : order_) {
    const Triangle& t = triangles_[o.sequence()];
    out.insert(out.end(), std::begin(t.v), std::end(t.v));
  }
}

void WorldPainter::PaintModel(const Visual& visual, const CameraView& view) {
  const GameObject& object = visual.gameObject();
  const Transform& transform = object.transform();
  const Vector3 origin = transform.position();
  const float originDepth = view.ToView(origin).z;
  const bool ground = ModelLibrary::IsGround(visual.kind);
  if (!ground && (originDepth < -4 || originDepth > view.farClip() + 10)) return;

  ModelRequest request;
  request.model = visual.kind;
  request.variant = visual.variant;
  request.color = visual.color;
  request.accent = visual.accent;
  request.size = visual.size;
  request.material = visual.material;
  request.pose = PoseOf(object, time_);
  builder_.Clear();
  if (!models_.Build(request, builder_)) {
    if (unknownModels_.insert(visual.kind).second) Log::Warning("renderer: no model of kind \"" + visual.kind + "\"");
    return;
  }

  const Affine placement = Affine::TRS(origin, transform.rotation(), transform.lossyScale());
  const bool mirrored = Vector3::Dot(placement.x, Vector3::Cross(placement.y, placement.z)) < 0;
  clusterDepths_.clear();
  for (const Vector3& anchor : builder_.clusterAnchors()) clusterDepths_.push_back(view.ToView(placement.Point(anchor)).z);

  for (const Face& face : builder_.faces()) {
    Vector3 w[3] = {placement.Point(face.v[0]), placement.Point(face.v[1]), placement.Point(face.v[2])};
    if (mirrored) std::swap(w[1], w[2]);
    ViewVertex v[3];
    for (int i = 0; i < 3; ++i) v[i].p = view.ToView(w[i]);
    Vector3 normal = Vector3::Cross(w[1] - w[0], w[2] - w[0]);
    const bool facesCamera = Vector3::Dot(Vector3::Cross(v[1].p - v[0].p, v[2].p - v[0].p), v[0].p) < 0;
    if (!facesCamera) {
      if (!face.twoSided && face.pass == DrawPass::Scene) continue;
      normal = -normal;
    }
    const Color c = face.lit ? Lit(face.color, normal.normalized()) : face.color;
    for (ViewVertex& vertex : v) vertex.c = Fogged(c, vertex.p);
    Emit(v, face.pass, clusterDepths_[static_cast<size_t>(face.cluster)], view);
  }
}

// A fan of ten triangles, dark at the centre and clear at the rim, makes a soft blob. It lies at
// height 0.02 whatever the object's own height, so a rising object leaves its shadow below. An x
// scale of 2 gives a radius of 1.1.
void WorldPainter::PaintShadow(const GameObject& object, const CameraView& view) {
  const Vector3 at = object.transform().position();
  const float radius = 0.55f * object.transform().lossyScale().x;
  const Color shade(0, 0, 0, 0.28f);
  const float depth = view.ToView(at).z;
  constexpr int kSides = 10;
  for (int i = 0; i < kSides; ++i) {
    const float a0 = 6.2831853f * static_cast<float>(i) / kSides, a1 = 6.2831853f * static_cast<float>(i + 1) / kSides;
    ViewVertex v[3] = {{view.ToView({at.x, 0.02f, at.z}), shade},
                       {view.ToView({at.x + std::cos(a0) * radius, 0.02f, at.z + std::sin(a0) * radius * 0.8f}),
                        Color(0, 0, 0, 0)},
                       {view.ToView({at.x + std::cos(a1) * radius, 0.02f, at.z + std::sin(a1) * radius * 0.8f}),
                        Color(0, 0, 0, 0)}};
    Emit(v, DrawPass::Shadow, depth, view);
  }
}

void WorldPainter::PaintParticles(const ParticleSystem& particles, const CameraView& view) {
  const Transform& at = particles.transform();
  EmitterState state{particles.kind, particles.color, particles.duration, particles.loop, particles.time(),
                     SeedOf(particles), at.position(), at.lossyScale().x};
  for (const Particle& p : ParticleLooks::Emit(state)) {
    const Vector3 center = view.ToView(p.position);
    if (center.z < view.nearClip()) continue;
    const Color core = Fogged(p.color, center);
    const Color rim = Color(core.r, core.g, core.b, 0);
    constexpr int kSides = 6;
    for (int i = 0; i < kSides; ++i) {
      const float a0 = 6.2831853f * static_cast<float>(i) / kSides, a1 = 6.2831853f * static_cast<float>(i + 1) / kSides;
      const float r = p.size * 0.5f;
      // The corner offsets are added in view space, in x and y only, so the hexagon faces the
      // camera without any rotation.
      ViewVertex v[3] = {{center, core},
                         {center + Vector3(std::cos(a0) * r, std::sin(a0) * r, 0), rim},
                         {center + Vector3(std::cos(a1) * r, std::sin(a1) * r, 0), rim}};
      Emit(v, DrawPass::Scene, center.z, view);
    }
  }
}

void WorldPainter::PaintTrail(const TrailRenderer& trail, const CameraView& view) {
  const auto& points = trail.points();
  if (points.size() < 2) return;
  const float n = static_cast<float>(points.size() - 1);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector3 a = view.ToView(points[i].position), b = view.ToView(points[i + 1].position);
    const Vector3 side = Vector3::Cross(b - a, a).normalized();
    // Points run from tail to head: with five points n is 4, and the width grows by quarters from
    // nothing at points[0] to full at the last one, while the colour goes from endColor to color.
    const float ta = static_cast<float>(i) / n, tb = static_cast<float>(i + 1) / n;
    const Vector3 wa = side * (trail.width * 0.5f * ta), wb = side * (trail.width * 0.5f * tb);
    const Color ca = Fogged(Color::Lerp(trail.endColor, trail.color, ta), a);
    const Color cb = Fogged(Color::Lerp(trail.endColor, trail.color, tb), b);
    const float depth = (a.z + b.z) * 0.5f;
    ViewVertex first[3] = {{a - wa, ca}, {b - wb, cb}, {b + wb, cb}};
    ViewVertex second[3] = {{a - wa, ca}, {b + wb, cb}, {a + wa, ca}};
    Emit(first, DrawPass::Scene, depth, view);
    Emit(second, DrawPass::Scene, depth, view);
  }
}

// The sun fills up what ambient light leaves, and the sky term adds or takes up to 0.12 as a face
// turns up or down. With ambient 0.4, a face pointing straight up gets 0.4 + 0.6 * 0.83 + 0.12,
// about 1.02, and one pointing straight down 0.28. The normal must have unit length.
Color WorldPainter::Lit(Color c, Vector3 n) const {
  const Color& ambient = settings_.ambientLight;
  const float sun = std::max(0.0f, Vector3::Dot(n, kSun));
  const float sky = 0.12f * n.y;
  return {c.r * std::min(1.15f, ambient.r + (1 - ambient.r) * sun + sky),
          c.g * std::min(1.15f, ambient.g + (1 - ambient.g) * sun + sky),
          c.b * std::min(1.15f, ambient.b + (1 - ambient.b) * sun + sky), c.a};
}

Color WorldPainter::Fogged(Color c, Vector3 viewPoint) const {
  if (!settings_.fog) return c;
  // Uses the distance from the eye, not the depth, so turning the camera leaves the fog on a point
  // unchanged. Density 0.02 at distance 50 gives d = 1, which keeps about 37 percent of the
  // colour.
  const float d = viewPoint.magnitude() * settings_.fogDensity;
  const float keep = std::exp(-d * d);
  const Color& fog = settings_.fogColor;
  return {fog.r + (c.r - fog.r) * keep, fog.g + (c.g - fog.g) * keep, fog.b + (c.b - fog.b) * keep, c.a};
}

void WorldPainter::Emit(const ViewVertex (&v)[3], DrawPass pass, float clusterDepth, const CameraView& view) {
  const float nearZ = view.nearClip();
  if (v[0].p.z > view.farClip() && v[1].p.z > view.farClip() && v[2].p.z > view.farClip()) return;
  if (v[0].p.z >= nearZ && v[1].p.z >= nearZ && v[2].p.z >= nearZ) {
    EmitClipped(v, 3, pass, clusterDepth, view);
    return;
  }
  // Cut the triangle at the near plane, keeping the part in front.
  ViewVertex kept[4];
  int count = 0;
  for (int i = 0; i < 3; ++i) {
    const ViewVertex& a = v[i];
    const ViewVertex& b = v[(i + 1) % 3];
    const bool aIn = a.p.z >= nearZ, bIn = b.p.z >= nearZ;
    if (aIn) kept[count++] = a;
    if (aIn != bIn) {
      // The two corners lie on opposite sides of the plane here, so the divisor cannot be zero.
      // With near 0.1, a at 0.5 and b at -0.5, t is 0.4.
      const float t = (nearZ - a.p.z) / (b.p.z - a.p.z);
      kept[count++] = {Vector3::Lerp(a.p, b.p, t), Color::Lerp(a.c, b.c, t)};
    }
  }
  if (count >= 3) EmitClipped(kept, count, pass, clusterDepth, view);
}

void WorldPainter::EmitClipped(const ViewVertex* v, int count, DrawPass pass, float clusterDepth,
                               const CameraView& view) {
  const Viewport& port = view.drawnArea();
  for (int i = 1; i + 1 < count; ++i) {
    const ViewVertex* corners[3] = {&v[0], &v[i], &v[i + 1]};
    Triangle t;
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (int k = 0; k < 3; ++k) {
      const Vector2 s = view.ToScreen(corners[k]->p);
      t.v[k].position = {s.x, s.y};
      t.v[k].color = ToSdl(corners[k]->c);
      t.v[k].tex_coord = {0, 0};
      minX = std::min(minX, s.x), maxX = std::max(maxX, s.x), minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
    }
    if (maxX < port.x || minX > port.x + port.width || maxY < port.y || minY > port.y + port.height) continue;
    const float depth = (corners[0]->p.z + corners[1]->p.z + corners[2]->p.z) / 3;
    order_.emplace_back(pass, clusterDepth, depth, static_cast<uint32_t>(triangles_.size()));
    triangles_.push_back(t);
  }
}

}  // namespace trilane
