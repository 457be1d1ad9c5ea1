/*
 * Turns a monster request into one of five creatures made of simple solids. Monster picks species
 * and colours, MotionOf reduces the animator pose to a few numbers, and the species function uses
 * those to place the body and swing its parts. No state is kept here between calls; the motion
 * comes from the clocks in the request. A species function pushes its body placement first and
 * pops it last, and sets any lighting or two-sidedness it changed back to lit and one-sided.
 */
#include <string_view>

#include "render/models/Models.h"
#include "render/models/Shapes.h"

namespace trilane::models {
namespace {

constexpr Color kEyeWhite{1, 1, 1, 1};
constexpr Color kPupil{0.1f, 0.08f, 0.12f, 1};
// Both the row count of the colour table and the divisor that picks a species. The rows follow the
// case order in Monster, so a new species needs a row, a case and a larger count together; without
// its own case it would be drawn by the default, Golem.
constexpr int kSpecies = 5;
// Body and accent of each species when the monster leaves the choice to its place.
constexpr Color kSpeciesColors[kSpecies][2] = {{{0.35f, 0.8f, 0.4f}, {0.95f, 0.3f, 0.3f}},
                                               {{0.5f, 0.72f, 0.3f}, {1.0f, 0.85f, 0.2f}},
                                               {{0.55f, 0.35f, 0.75f}, {1.0f, 0.4f, 0.2f}},
                                               {{0.9f, 0.25f, 0.25f}, {1, 1, 1}},
                                               {{0.55f, 0.58f, 0.66f}, {0.3f, 0.9f, 1.0f}}};

// How a monster moves this frame, from its animator state.
struct MonsterMotion {
  float t = 0;       // loop clock
  float hop = 0;     // 0..1 height of a bounce
  float stride = 0;  // -1..1 leg/arm swing
  float lunge = 0;   // 0..1 of an attack
  float squash = 0;  // 0..1 of a death or a hit
  bool moving = false;
};

// State names are compared as exact text, so at most one of attack, death and hit shapes a frame,
// and an unknown name leaves just hop and stride.
MonsterMotion MotionOf(const ModelPose& pose) {
  MonsterMotion m;
  m.t = pose.time + pose.phase;
  const std::string_view s = pose.state;
  m.moving = pose.running || s == "run" || s == "Run" || s == "walk" || s == "move";
  const float hz = m.moving ? 2.6f : 1.1f;
  // abs folds both halves of the wave into bounces, so half the frequency still gives hz bounces a
  // second, 2.6 when moving, while stride needs two bounces for a full left-right cycle.
  m.hop = std::abs(Wave(m.t, hz * 0.5f)) * (m.moving ? 1.0f : 0.3f);
  m.stride = Wave(m.t, hz * 0.5f) * (m.moving ? 1.0f : 0.15f);
  // Peaks at 0.2 s, is back near 0 at 0.4 s and, because of the clamp, stays there however long
  // the state lasts.
  if (s == "attack" || s == "Attack") m.lunge = std::sin(Clamp01(pose.stateTime / 0.4f) * kPi);
  // Unlike a hit, death does not spring back: 0.5 at 0.175 s, then 1 from 0.35 s on.
  if (s == "die" || s == "Die" || s == "dead") m.squash = SmoothStep(pose.stateTime / 0.35f);
  if (s == "hit" || s == "Hit") m.squash = 0.4f * std::sin(Clamp01(pose.stateTime / 0.2f) * kPi);
  return m;
}

// White, iris and pupil reach forward to 0.7, 0.85 and 0.9 of the radius, so the later ones show
// in front. Lighting is on afterwards, whatever it was on entry.
void Eye(MeshBuilder& out, Vector3 at, float radius, Color iris) {
  out.Sphere(at, {radius, radius, radius * 0.7f}, 3, 6, kEyeWhite);
  out.SetLit(false);
  out.Sphere(at + Vector3(0, -0.1f * radius, radius * 0.55f), {radius * 0.55f, radius * 0.6f, radius * 0.3f}, 3, 6,
             iris);
  out.Sphere(at + Vector3(0, -0.1f * radius, radius * 0.75f), {radius * 0.28f, radius * 0.32f, radius * 0.15f}, 2, 5,
             kPupil);
  out.SetLit(true);
}

void Slime(const ModelRequest& r, const MonsterMotion& m, MeshBuilder& out) {
  const float stretch = m.moving ? 0.18f * (m.hop - 0.5f) : 0.05f * m.stride;
  // Height and width change in opposite directions. At the top of a moving bounce stretch is 0.09,
  // so the body is 1.09 tall and about 0.95 wide; a full squash multiplies these by 0.4 and 1.4.
  const float sy = (1 + stretch) * (1 - 0.6f * m.squash), sxz = (1 - stretch * 0.6f) * (1 + 0.4f * m.squash);
  // The scale acts before the shift and about the origin, so squashing flattens the body towards
  // its base and leaves the hop height alone.
  out.Push(Affine::Translate({0, 0.45f * m.hop * (m.moving ? 1.0f : 0.2f), 0.4f * m.lunge}) *
           Affine::Scale({sxz, sy, sxz}));
  out.Sphere({0, 0.52f, 0}, {0.66f, 0.54f, 0.6f}, 6, 10, r.color);
  out.Sphere({-0.2f, 0.85f, 0.22f}, {0.14f, 0.09f, 0.1f}, 2, 5, Mix(r.color, Color::white(), 0.6f));
  Eye(out, {-0.22f, 0.7f, 0.46f}, 0.15f, r.accent);
  Eye(out, {0.22f, 0.7f, 0.46f}, 0.15f, r.accent);
  out.Box({0, 0.42f, 0.57f}, {0.22f, 0.05f, 0.03f}, Shade(r.color, 0.4f));
  for (int i = -1; i <= 1; ++i)  // horns
    out.Cylinder({0.2f * static_cast<float>(i), 0.98f - 0.04f * std::abs(static_cast<float>(i)), 0}, 0.08f, 0,
                 0.22f, 5, r.accent);
  out.Pop();
}

void Goblin(const ModelRequest& r, const MonsterMotion& m, MeshBuilder& out) {
  const Color cloth = Shade(r.accent, 0.7f);
  out.Push(Affine::Translate({0, 0.08f * m.hop, 0.35f * m.lunge}) *
           Affine::Scale({1 + 0.3f * m.squash, 1 - 0.7f * m.squash, 1}));
  for (int side = -1; side <= 1; side += 2) {
    // The pivot is the hip, 0.45 up; the side factor sends one leg forward as the other goes back.
    out.Push(Pitch({0.16f * side, 0.45f, 0}, 38 * m.stride * side));
    out.Box({0.16f * side, 0.22f, 0}, {0.18f, 0.45f, 0.2f}, Shade(r.color, 0.8f));
    out.Box({0.16f * side, 0.05f, 0.06f}, {0.22f, 0.1f, 0.3f}, Color(0.3f, 0.2f, 0.15f, 1));
    out.Pop();
  }
  out.Sphere({0, 0.72f, 0}, {0.42f, 0.38f, 0.36f}, 5, 8, r.color);
  out.Box({0, 0.58f, 0.05f}, {0.7f, 0.2f, 0.5f}, cloth);
  out.Sphere({0, 1.22f, 0.04f}, {0.34f, 0.3f, 0.3f}, 5, 8, r.color);
  for (int side = -1; side <= 1; side += 2) {  // ears
    out.Push(Roll({0.3f * side, 1.25f, 0}, -side * (75 + 8 * m.stride)));
    out.Cylinder({0.3f * side, 1.25f, 0}, 0.1f, 0, 0.38f, 4, r.color);
    out.Pop();
  }
  out.SetLit(false);
  out.Box({-0.12f, 1.26f, 0.32f}, {0.1f, 0.07f, 0.03f}, r.accent);
  out.Box({0.12f, 1.26f, 0.32f}, {0.1f, 0.07f, 0.03f}, r.accent);
  out.SetLit(true);
  out.Box({0, 1.1f, 0.33f}, {0.22f, 0.05f, 0.02f}, Shade(r.color, 0.35f));
  out.Box({-0.07f, 1.14f, 0.33f}, {0.04f, 0.06f, 0.03f}, kEyeWhite);  // tusks
  out.Box({0.07f, 1.14f, 0.33f}, {0.04f, 0.06f, 0.03f}, kEyeWhite);
  // Arms, the right one with a club raised higher when it attacks.
  out.Push(Pitch({-0.45f, 0.95f, 0}, -30 * m.stride));
  out.Box({-0.48f, 0.72f, 0}, {0.15f, 0.45f, 0.16f}, r.color);
  out.Pop();
  // A negative pitch lifts a hanging arm forward: 60 degrees with no stride, 150 at the peak of a
  // lunge. The club shares this placement, so it follows the arm.
  out.Push(Pitch({0.45f, 0.95f, 0}, 30 * m.stride - 60 - 90 * m.lunge));
  out.Box({0.48f, 0.72f, 0}, {0.15f, 0.45f, 0.16f}, r.color);
  out.Cylinder({0.5f, 0.5f, 0.05f}, 0.06f, 0.15f, 0.7f, 6, Color(0.55f, 0.36f, 0.2f, 1));
  out.Pop();
  out.Pop();
}

void Flyer(const ModelRequest& r, const MonsterMotion& m, MeshBuilder& out) {
  const float flap = Wave(m.t, m.moving ? 3.2f : 2.0f);
  // The body is modelled around its own centre, so this raises it to about 1 unit. A full squash
  // halves it and brings the centre down to around 0.2.
  out.Push(Affine::Translate({0, 1.0f + 0.15f * Wave(m.t, 0.8f) - 0.8f * m.squash, 0.4f * m.lunge}) *
           Affine::Scale(Vector3::one() * (1 - 0.5f * m.squash)));
  out.Sphere({0, 0, 0}, {0.42f, 0.42f, 0.4f}, 5, 9, r.color);
  Eye(out, {0, 0.03f, 0.3f}, 0.24f, r.accent);
  for (int side = -1; side <= 1; side += 2) {
    out.Cylinder({0.2f * side, 0.32f, -0.05f}, 0.07f, 0, 0.22f, 4, Shade(r.color, 0.6f));
    out.Push(Roll({0.3f * side, 0.05f, 0}, side * 35 * flap));
    // A wing is a thin sheet, and mirroring x for the other side reverses its corner order, so
    // both faces must be drawn.
    out.SetTwoSided(true);
    const float s = static_cast<float>(side);
    const Color wing = Shade(r.color, 0.7f);
    out.Triangle({0.3f * s, 0.15f, 0}, {1.0f * s, 0.45f, -0.1f}, {0.75f * s, -0.05f, -0.15f}, wing);
    out.Triangle({0.3f * s, 0.15f, 0}, {0.75f * s, -0.05f, -0.15f}, {0.35f * s, -0.15f, -0.05f}, Shade(wing, 0.85f));
    out.SetTwoSided(false);
    out.Pop();
  }
  out.Cylinder({0, -0.38f, 0}, 0.12f, 0, -0.25f, 4, Shade(r.color, 0.6f));  // tail spike below
  out.Pop();
}

void Shroom(const ModelRequest& r, const MonsterMotion& m, MeshBuilder& out) {
  const Color stem{0.97f, 0.92f, 0.8f, 1};
  // Applied right to left: squash, then rock by up to 8 degrees, then lift and lunge, so the
  // rocking turns about the feet.
  out.Push(Affine::Translate({0, 0.12f * m.hop, 0.3f * m.lunge}) * Roll({0, 0, 0}, 8 * m.stride) *
           Affine::Scale({1 + 0.3f * m.squash, 1 - 0.7f * m.squash, 1 + 0.3f * m.squash}));
  for (int side = -1; side <= 1; side += 2)
    out.Box({0.16f * side, 0.06f + 0.06f * std::max(0.0f, m.stride * side), 0.05f}, {0.2f, 0.12f, 0.26f},
            Shade(stem, 0.8f));
  out.Cylinder({0, 0.1f, 0}, 0.32f, 0.26f, 0.65f, 8, stem);
  Eye(out, {-0.12f, 0.52f, 0.25f}, 0.08f, kPupil);
  Eye(out, {0.12f, 0.52f, 0.25f}, 0.08f, kPupil);
  out.Sphere({0, 0.95f, 0}, {0.68f, 0.42f, 0.68f}, 5, 10, r.color);
  for (int i = 0; i < 5; ++i) {  // spots
    const float a = static_cast<float>(i) * 1.25f + 0.4f;
    out.Sphere({std::cos(a) * 0.4f, 1.22f - 0.04f * static_cast<float>(i % 2), std::sin(a) * 0.4f},
               {0.13f, 0.07f, 0.13f}, 2, 6, r.accent);
  }
  out.Sphere({0, 1.36f, 0}, {0.15f, 0.05f, 0.15f}, 2, 6, r.accent);
  out.Pop();
}

void Golem(const ModelRequest& r, const MonsterMotion& m, MeshBuilder& out) {
  const Color dark = Shade(r.color, 0.75f);
  out.Push(Affine::Translate({0, 0.05f * m.hop, 0.3f * m.lunge}) *
           Affine::Scale({1 + 0.2f * m.squash, 1 - 0.6f * m.squash, 1}));
  for (int side = -1; side <= 1; side += 2) {
    out.Push(Pitch({0.25f * side, 0.4f, 0}, 28 * m.stride * side));
    out.Box({0.25f * side, 0.2f, 0}, {0.3f, 0.42f, 0.32f}, dark);
    out.Pop();
  }
  out.Box({0, 0.78f, 0}, {0.9f, 0.7f, 0.6f}, r.color, Mix(r.color, Color::white(), 0.15f));
  out.Box({0, 1.3f, 0.05f}, {0.52f, 0.38f, 0.45f}, r.color);
  out.SetLit(false);
  out.Box({-0.12f, 1.33f, 0.28f}, {0.11f, 0.07f, 0.02f}, r.accent);
  out.Box({0.12f, 1.33f, 0.28f}, {0.11f, 0.07f, 0.02f}, r.accent);
  out.Cylinder({0, 0.75f, 0.29f}, 0.12f, 0, 0.2f, 4, r.accent);  // core crystal
  out.SetLit(true);
  for (int side = -1; side <= 1; side += 2) {
    // The arm swings against the leg on its own side. The lunge term has no side factor, so an
    // attack raises both arms together by up to 70 degrees.
    out.Push(Pitch({0.6f * side, 1.05f, 0}, -25 * m.stride * side - 70 * m.lunge));
    out.Box({0.62f * side, 0.75f, 0}, {0.28f, 0.6f, 0.3f}, dark);
    out.Box({0.64f * side, 0.38f, 0.02f}, {0.36f, 0.26f, 0.36f}, r.color);
    out.Pop();
  }
  out.Pop();
}

}  // namespace

// Five species, by variant; a negative variant picks one, with its own colours, by the
// copy's place among its siblings, so the copies of a pooled monster differ.
void Monster(const ModelRequest& request, MeshBuilder& out) {
  const bool byPlace = request.variant < 0;
  // The remainder wraps larger numbers: place 7 gives species 2, the flyer, in its table colours,
  // while variant 7 gives the flyer in the request's colours.
  const int species = (byPlace ? request.pose.instance : request.variant) % kSpecies;
  ModelRequest r = request;
  if (byPlace) {
    r.color = kSpeciesColors[species][0];
    r.accent = kSpeciesColors[species][1];
  }
  const MonsterMotion motion = MotionOf(r.pose);
  switch (species) {
    case 0: Slime(r, motion, out); break;
    case 1: Goblin(r, motion, out); break;
    case 2: Flyer(r, motion, out); break;
    case 3: Shroom(r, motion, out); break;
    default: Golem(r, motion, out); break;
  }
}

}  // namespace trilane::models
