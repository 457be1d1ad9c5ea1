/*
 * Builds the small objects of play and the tutorial's pointer from the request's colours. The
 * moving ones add the pose's phase to its time, so copies with different phases are out of step.
 * Lighting, pass, sidedness and placement are set back before returning, since the next model
 * shares the builder.
 */
#include <cmath>

#include "render/models/Models.h"
#include "render/models/Shapes.h"

namespace trilane::models {

// A five-pointed star pickup, spinning and bobbing, about 1 unit across.
void Star(const ModelRequest& request, MeshBuilder& out) {
  const float t = request.pose.time + request.pose.phase;
  // Spins in place at 140 degrees a second, then floats between 0.75 and 1.05 up.
  out.Push(Affine::Translate({0, 0.9f + 0.15f * Wave(t, 0.9f), 0}) * Yaw({0, 0, 0}, t * 140));
  const float depth = 0.14f;
  Vector3 rim[10];
  for (int i = 0; i < 10; ++i) {
    // Starting at a quarter turn puts an outer point straight up; 36-degree steps then alternate
    // outer and inner corners.
    const float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
    const float r = i % 2 ? 0.24f : 0.55f;
    rim[i] = {std::cos(a) * r, std::sin(a) * r, 0};
  }
  const Vector3 front{0, 0, depth}, back{0, 0, -depth};
  const Color light = Mix(request.color, Color::white(), 0.35f);
  for (int i = 0; i < 10; ++i) {
    const Vector3 a = rim[i], b = rim[(i + 1) % 10];
    const Color face = i % 2 ? request.color : light;
    out.Triangle(front, a, b, face);
    // Swapping a and b makes the back facet face away from the front one.
    out.Triangle(back, b, a, Shade(face, 0.9f));
  }
  out.SetLit(false);
  out.Ring({0, -0.05f, 0}, 0.6f, 0.7f, 12, WithAlpha(request.accent, 0.35f + 0.2f * Wave(t, 2)));
  out.SetLit(true);
  out.Pop();
}

// An arrow along +z, centred on the origin, 1 unit long.
void Arrow(const ModelRequest& request, MeshBuilder& out) {
  out.Box({0, 0, 0}, {0.05f, 0.05f, 0.9f}, request.color);
  // Cylinders grow along +y, so a quarter turn about the shaft's end points the head along +z.
  out.Push(Pitch({0, 0, 0.45f}, 90));
  out.Cylinder({0, 0, 0.45f}, 0.09f, 0, 0.25f, 4, Color(0.85f, 0.88f, 0.95f, 1));
  out.Pop();
  out.SetTwoSided(true);
  for (int i = 0; i < 2; ++i) {
    // Two crossed axes, each used with both signs, give four vanes.
    const Vector3 axis = i == 0 ? Vector3(0.16f, 0, 0) : Vector3(0, 0.16f, 0);
    out.Triangle({0, 0, -0.25f}, Vector3(0, 0, -0.45f) + axis, Vector3(0, 0, -0.45f), request.accent);
    out.Triangle({0, 0, -0.25f}, Vector3(0, 0, -0.45f), Vector3(0, 0, -0.45f) - axis, request.accent);
  }
  out.SetTwoSided(false);
}

// A glowing ring on the ground where arrows meet the monsters, pulsing gently.
void Target(const ModelRequest& request, MeshBuilder& out) {
  const float t = request.pose.time + request.pose.phase;
  out.SetPass(DrawPass::Shadow);
  out.SetLit(false);
  // Swings between 0.70 and 0.80; ring and disc share the edge r - 0.12, so no gap opens between
  // them.
  const float r = 0.75f + 0.05f * Wave(t, 1.2f);
  out.Ring({0, 0, 0}, r - 0.12f, r, 20, WithAlpha(request.color, 0.85f));
  out.Disc({0, 0, 0}, r - 0.12f, 20, WithAlpha(request.color, 0.18f));
  out.Ring({0, 0, 0}, 0.22f, 0.3f, 12, WithAlpha(request.accent, 0.8f));
  out.SetLit(true);
  out.SetPass(DrawPass::Scene);
}

// A fat arrow pointing down at what the tutorial talks about, bobbing.
void Pointer(const ModelRequest& request, MeshBuilder& out) {
  const float t = request.pose.time + request.pose.phase;
  out.SetLit(false);
  out.Push(Affine::Translate({0, 0.25f * std::abs(Wave(t, 1.4f)), 0}) * Yaw({0, 0, 0}, t * 90));
  out.Cylinder({0, 0.45f, 0}, 0.14f, 0.14f, 0.6f, 6, request.color);
  // Half a turn about the cone's base points it down, its tip touching the origin at the bottom of
  // the bob.
  out.Push(Pitch({0, 0.45f, 0}, 180));
  out.Cylinder({0, 0.45f, 0}, 0.38f, 0, 0.45f, 6, request.color);
  out.Pop();
  out.Pop();
  out.SetLit(true);
}

// Boxes are placed by their centre, so half a unit up stands the cube on the ground.
void Crate(const ModelRequest& request, MeshBuilder& out) {
  out.Box({0, 0.5f, 0}, Vector3::one(), request.color, Mix(request.color, Color::white(), 0.2f));
}

}  // namespace trilane::models
