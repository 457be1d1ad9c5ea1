/*
 * Builds the figures and their weapons out of boxes, spheres and cylinders, posed afresh from the
 * request at each call. For the hero, PoseOf turns the animation state and clock into joint
 * angles, and Player then nests transforms on the builder's stack, from whole body to upper body,
 * arm and hand, so a weapon modelled around its own grip lands in the fist. The helpers share one
 * builder, so each Push needs its Pop, and the lit and two-sided switches must be set back after
 * use.
 */
#include <algorithm>
#include <string_view>

#include "render/models/Models.h"
#include "render/models/Shapes.h"

namespace trilane::models {
namespace {

constexpr Color kSkin{0.98f, 0.8f, 0.66f, 1};
constexpr Color kBoot{0.32f, 0.2f, 0.14f, 1};
constexpr Color kLeather{0.5f, 0.32f, 0.2f, 1};
constexpr Color kSteel{0.82f, 0.86f, 0.92f, 1};
constexpr Color kGold{1.0f, 0.8f, 0.25f, 1};
constexpr Color kHair{0.36f, 0.22f, 0.13f, 1};
constexpr Color kEye{0.12f, 0.1f, 0.14f, 1};

// A sword material: the blade, its bright edge, the guard and pommel, and the trail of a
// stroke. An unknown or empty material is plain steel.
struct Blade {
  Color blade, edge, guard, trail;
};

Blade BladeOf(std::string_view material) {
  if (material == "flame") return {{1.0f, 0.42f, 0.12f, 1}, {1.0f, 0.9f, 0.35f, 1}, {0.55f, 0.12f, 0.08f, 1}, {1.0f, 0.55f, 0.15f, 1}};
  if (material == "frost") return {{0.55f, 0.85f, 1.0f, 1}, {0.92f, 0.98f, 1.0f, 1}, {0.3f, 0.5f, 0.85f, 1}, {0.6f, 0.9f, 1.0f, 1}};
  if (material == "spark") return {{1.0f, 0.88f, 0.3f, 1}, {1.0f, 1.0f, 0.8f, 1}, {0.35f, 0.3f, 0.75f, 1}, {1.0f, 0.95f, 0.45f, 1}};
  if (material == "venom") return {{0.35f, 0.85f, 0.3f, 1}, {0.8f, 1.0f, 0.55f, 1}, {0.2f, 0.3f, 0.15f, 1}, {0.5f, 1.0f, 0.4f, 1}};
  if (material == "void") return {{0.45f, 0.2f, 0.7f, 1}, {0.9f, 0.65f, 1.0f, 1}, {0.12f, 0.08f, 0.2f, 1}, {0.8f, 0.45f, 1.0f, 1}};
  return {kSteel, Shade(kSteel, 1.15f), kGold, {1, 1, 1, 1}};
}

constexpr float kSlashSeconds = 0.3f;
constexpr float kShotSeconds = 0.25f;
constexpr float kFallSeconds = 0.45f;

// Angles and offsets of a body this frame.
struct BodyPose {
  float legLeft = 0, legRight = 0;  // pitch at the hip
  float armLeft = 0, armRight = 0;  // pitch at the shoulder
  float armLeftSpread = 6, armRightSpread = -6;  // roll at the shoulder, away from the body
  float bob = 0;                    // lift of the whole body
  float lean = 0;                   // pitch of the upper body
  float twist = 0;                  // yaw of the upper body
  float fall = 0;                   // 0 standing .. 1 lying
  float cape = 0;                   // cape flutter
  float slash = -1;                 // progress of a sword stroke, or -1
  float draw = -1;                  // progress of a bow shot, or -1
};

// The legs swing in opposition, and each arm goes against the leg on its own side. The lift takes
// an absolute value, so it never drops below 0 and the body does not sink into the floor.
void Run(BodyPose& p, float t, float hz) {
  const float w = Wave(t, hz);
  p.legLeft = 42 * w;
  p.legRight = -42 * w;
  p.armLeft = -36 * w;
  p.armRight = 36 * w;
  p.bob = 0.07f * std::abs(Wave(t, hz, 0.25f));
  p.lean = 10;
  p.cape = 0.7f + 0.3f * Wave(t, hz * 2);
}

void Idle(BodyPose& p, float t) {
  const float w = Wave(t, 0.7f);
  p.bob = 0.015f * w;
  p.armLeft = 3 * w;
  p.armRight = -3 * w;
  p.cape = 0.15f + 0.05f * w;
}

BodyPose PoseOf(const ModelPose& pose, bool archer) {
  BodyPose p;
  const float t = pose.time + pose.phase;
  const std::string_view s = pose.state;
  const bool running = pose.running || s == "run" || s == "Run";
  if (running)
    Run(p, t, 1.9f);
  else
    Idle(p, t);
  if (s == "die" || s == "Die") {
    // Death wins over the other states: the fresh pose throws away the run or idle angles set
    // above, and the early return keeps the attack code from touching it.
    p = BodyPose{};
    p.fall = SmoothStep(pose.stateTime / kFallSeconds);
    p.armLeft = p.armRight = -60 * p.fall;
    return p;
  }
  // The stroke lasts 0.3 seconds and its end pose is held for 0.1 more, with slash at 1. The arm
  // goes from -175 to -25 and the twist from -35 to 35, while the leg angles stay, so a running
  // hero strikes without breaking stride.
  if ((s == "attack01" || s == "attack02" || s == "attack04") && pose.stateTime < kSlashSeconds + 0.1f) {
    p.slash = Clamp01(pose.stateTime / kSlashSeconds);
    const float k = SmoothStep(p.slash);
    p.armRight = -175 + 150 * k;
    p.armRightSpread = -10 - 25 * (1 - k);
    p.twist = -35 + 70 * k;
  } else if ((s == "attack" || archer) && !running && s != "attack") {
    // An archer at rest keeps the bow up, ready.
    p.armLeft = -80;
    p.armRight = -70;
    p.armLeftSpread = -4;
    p.armRightSpread = 8;
  }
  // Comes after the ready pose and does not ask whether the hero runs, so a shot overrides the
  // arms of both. At 0.125 seconds draw is 0.5 and the right arm stands at -80 + 12 * 0.5 = -74;
  // from 0.25 to 0.4 seconds draw stays at 1.
  if (s == "attack" && pose.stateTime < kShotSeconds + 0.15f) {
    p.draw = Clamp01(pose.stateTime / kShotSeconds);
    p.armLeft = -88;
    p.armRight = -80 + 12 * (1 - p.draw);
    p.armLeftSpread = -4;
    p.armRightSpread = 10;
    p.lean = 4;
  }
  return p;
}

void Leg(MeshBuilder& out, float x, float hip, float pitch, Color trousers) {
  out.Push(Pitch({x, hip, 0}, pitch));
  out.Box({x, hip - 0.3f, 0}, {0.21f, 0.58f, 0.23f}, trousers);
  out.Box({x, 0.1f, 0.04f}, {0.25f, 0.2f, 0.33f}, kBoot);
  out.Pop();
}

// An arm hanging from the shoulder; the hand's placement is left pushed for what it holds.
void ArmWithHand(MeshBuilder& out, float x, float shoulder, float pitch, float spread, Color sleeve) {
  out.Push(Pitch({x, shoulder, 0}, pitch) * Roll({x, shoulder, 0}, spread));
  out.Box({x, shoulder - 0.2f, 0}, {0.17f, 0.42f, 0.19f}, sleeve);
  out.Sphere({x, shoulder - 0.5f, 0}, {0.1f, 0.1f, 0.1f}, 3, 5, kSkin);
  // This second push stays open on return, so what is drawn next sits in the hand until CloseArm
  // pops both. Leaving that call out would shift the rest of the model.
  out.Push(Affine::Translate({x, shoulder - 0.52f, 0}));
}

void CloseArm(MeshBuilder& out) {
  out.Pop();
  out.Pop();
}

// The blade trail of a sword stroke: a glowing fan in front of the body.
void SlashArc(MeshBuilder& out, float progress, Color glow) {
  if (progress < 0 || progress >= 1) return;
  out.SetLit(false);
  out.SetTwoSided(true);
  const Vector3 center{0.1f, 1.25f, 0.25f};
  const int steps = 8;
  // The fan starts at -100 degrees, with 0 straight up, and opens with the stroke: at progress 0.5
  // it spans -100 to 0.
  const float sweep = 200 * progress;
  for (int i = 0; i < steps; ++i) {
    const float a0 = (-100 + sweep * static_cast<float>(i) / steps) * kPi / 180;
    const float a1 = (-100 + sweep * static_cast<float>(i + 1) / steps) * kPi / 180;
    // Brightest at the leading edge and fading as the stroke ends. At progress 0.5 the last strip
    // gets alpha 0.75 * 0.5 = 0.375 and the first an eighth of that.
    const float fade = (1 - progress) * static_cast<float>(i + 1) / steps;
    const Color c = WithAlpha(glow, 0.75f * fade);
    const Vector3 inner0 = center + Vector3(std::sin(a0) * 0.5f, std::cos(a0) * 0.3f, 0.35f);
    const Vector3 inner1 = center + Vector3(std::sin(a1) * 0.5f, std::cos(a1) * 0.3f, 0.35f);
    const Vector3 outer0 = center + Vector3(std::sin(a0) * 1.35f, std::cos(a0) * 0.8f, 0.7f);
    const Vector3 outer1 = center + Vector3(std::sin(a1) * 1.35f, std::cos(a1) * 0.8f, 0.7f);
    out.Quad(inner0, inner1, outer1, outer0, c);
  }
  out.SetTwoSided(false);
  out.SetLit(true);
}

void Cape(MeshBuilder& out, float shoulder, float flutter, Color color) {
  out.SetTwoSided(true);
  // Flutter moves the hem back and up together, and the middle back by less. At flutter 1 the lift
  // is 0.7, which puts the hem at z -1.0; at 0.15 it hangs at about z -0.62.
  const float lift = 0.25f + 0.45f * flutter;
  const Vector3 topL{-0.3f, shoulder, -0.2f}, topR{0.3f, shoulder, -0.2f};
  const Vector3 midL{-0.34f, shoulder - 0.45f, -0.28f - lift * 0.4f}, midR{0.34f, shoulder - 0.45f, -0.28f - lift * 0.4f};
  const Vector3 lowL{-0.38f, shoulder - 0.85f + lift * 0.3f, -0.3f - lift},
      lowR{0.38f, shoulder - 0.85f + lift * 0.3f, -0.3f - lift};
  out.Quad(topR, topL, midL, midR, color);
  out.Quad(midR, midL, lowL, lowR, Shade(color, 0.85f));
  out.SetTwoSided(false);
}

void Quiver(MeshBuilder& out, Color strap) {
  out.Push(Roll({0, 1.15f, -0.22f}, -25));
  out.Cylinder({0, 0.85f, -0.26f}, 0.11f, 0.12f, 0.62f, 7, kLeather);
  out.Box({0, 1.2f, -0.19f}, {0.5f, 0.05f, 0.02f}, strap);
  for (int i = 0; i < 3; ++i) {
    const float x = -0.05f + 0.05f * static_cast<float>(i);
    out.Box({x, 1.55f, -0.26f}, {0.02f, 0.2f, 0.02f}, kLeather);
    out.Box({x, 1.63f, -0.26f}, {0.07f, 0.12f, 0.015f}, Color(0.95f, 0.95f, 0.9f, 1));
  }
  out.Pop();
}

}  // namespace

void Sword(const ModelRequest& request, MeshBuilder& out) {
  // Grip at the origin, blade along +y. Without a material the sword takes the request's colours.
  const Blade blade = request.material.empty() ? Blade{request.color, Shade(request.color, 1.15f), request.accent, {}}
                                               : BladeOf(request.material);
  out.Box({0, -0.05f, 0}, {0.07f, 0.22f, 0.07f}, kLeather);
  out.Sphere({0, -0.18f, 0}, {0.06f, 0.06f, 0.06f}, 3, 5, blade.guard);
  out.Box({0, 0.07f, 0}, {0.34f, 0.06f, 0.09f}, blade.guard);
  out.Box({0, 0.55f, 0}, {0.1f, 0.9f, 0.035f}, blade.blade);
  out.SetLit(request.material.empty() || request.material == "steel");  // an enchanted edge glows
  // The strips reach z 0.025 on either side while the blade ends at 0.0175, so they stand out from
  // it instead of sharing its surface.
  out.Box({0, 0.55f, 0.02f}, {0.03f, 0.86f, 0.01f}, blade.edge);
  out.Box({0, 0.55f, -0.02f}, {0.03f, 0.86f, 0.01f}, blade.edge);
  out.SetLit(true);
  out.Cylinder({0, 1.0f, 0}, 0.07f, 0, 0.16f, 4, blade.blade);
}

void Bow(const ModelRequest& request, MeshBuilder& out) {
  // Held at the origin, limbs up and down along y, string towards -z.
  const int segments = 6;
  // Player passes the draw of the string in stateTime, as a fraction from 0 to 1 and not as a
  // time. The clamp holds larger values at full draw.
  const float draw = Clamp01(request.pose.stateTime);
  Vector3 previous;
  for (int i = 0; i <= segments; ++i) {
    // v runs from -1 at the lower tip to 1 at the upper, and the parabola brings the grip 0.18
    // forward while the tips stay at z 0. Seven points make six limb pieces, as the first point
    // just sets previous.
    const float v = -1 + 2 * static_cast<float>(i) / segments;
    const Vector3 p{0, v * 0.62f, 0.18f * (1 - v * v)};
    if (i > 0) {
      const Vector3 mid = (p + previous) * 0.5f;
      out.Box(mid, {0.06f, std::abs(p.y - previous.y) + 0.04f, 0.07f}, request.color);
    }
    previous = p;
  }
  out.Box({0, 0, 0.05f}, {0.09f, 0.16f, 0.1f}, kLeather);
  const float pull = -0.05f - 0.3f * draw;
  out.SetTwoSided(true);
  out.Triangle({0, 0.62f, 0}, {0.01f, 0.62f, 0}, {0.005f, 0, pull}, Color(1, 1, 1, 0.9f));
  out.Triangle({0, -0.62f, 0}, {0.005f, 0, pull}, {0.01f, -0.62f, 0}, Color(1, 1, 1, 0.9f));
  out.SetTwoSided(false);
}

// The hero: variant 0 carries a sword and a cape, variant 1 a bow, a hood and a quiver,
// variant 2 is the sword hero empty-handed (his weapons shown beside him).
void Player(const ModelRequest& request, MeshBuilder& out) {
  const bool archer = request.variant == 1;
  const BodyPose p = PoseOf(request.pose, archer);
  const Color tunic = request.color;
  const Color trim = request.accent;
  const Color trousers = Shade(tunic, 0.55f);
  const float hip = 0.72f, shoulder = 1.34f;

  // The fall turns about a line on the ground behind the heels, at z -0.3, and ends at 85 degrees,
  // a little short of flat.
  out.Push(Pitch({0, 0, -0.3f}, -85 * p.fall) * Affine::Translate({0, p.bob, 0}));
  Leg(out, -0.15f, hip, p.legLeft, trousers);
  Leg(out, 0.15f, hip, p.legRight, trousers);

  // Pushed after the legs and pivoting at the hip, so lean and twist carry the torso, head and
  // arms and leave the legs alone.
  out.Push(Pitch({0, hip, 0}, p.lean) * Yaw({0, hip, 0}, p.twist));
  out.Box({0, 1.04f, 0}, {0.58f, 0.64f, 0.36f}, tunic);
  out.Box({0, 0.76f, 0}, {0.62f, 0.1f, 0.4f}, kLeather);
  out.Box({0, 0.76f, 0.2f}, {0.12f, 0.09f, 0.03f}, kGold);
  if (archer) {
    Quiver(out, kLeather);
  } else {
    out.Box({-0.33f, shoulder, 0}, {0.22f, 0.14f, 0.3f}, kSteel);  // shoulder guards
    out.Box({0.33f, shoulder, 0}, {0.22f, 0.14f, 0.3f}, kSteel);
    Cape(out, shoulder + 0.02f, p.cape, trim);
  }

  // Head.
  out.Sphere({0, 1.68f, 0}, {0.3f, 0.29f, 0.3f}, 5, 8, kSkin);
  out.Box({-0.1f, 1.68f, 0.28f}, {0.06f, 0.1f, 0.02f}, kEye);
  out.Box({0.1f, 1.68f, 0.28f}, {0.06f, 0.1f, 0.02f}, kEye);
  if (archer) {
    out.Sphere({0, 1.74f, -0.04f}, {0.34f, 0.33f, 0.33f}, 4, 8, trim);  // hood
    out.Cylinder({0, 1.9f, -0.22f}, 0.14f, 0, 0.3f, 5, trim);
  } else {
    out.Sphere({0, 1.76f, -0.05f}, {0.32f, 0.26f, 0.3f}, 4, 8, kHair);
    for (int i = 0; i < 3; ++i)  // spikes
      out.Cylinder({-0.14f + 0.14f * static_cast<float>(i), 1.92f, -0.12f}, 0.08f, 0, 0.18f, 4, kHair);
  }

  ArmWithHand(out, -0.38f, shoulder, p.armLeft, p.armLeftSpread, archer ? tunic : Shade(tunic, 0.9f));
  if (archer) {
    ModelRequest bow = request;
    bow.color = Color(0.55f, 0.33f, 0.18f, 1);
    // The sine draws and releases the string within one shot: 0 at the start, full at draw 0.5,
    // which is 0.125 seconds in, and 0 again at 1. Without a shot draw is -1 and the string rests.
    bow.pose.stateTime = p.draw >= 0 ? std::sin(p.draw * kPi) : 0;
    // The arm is pitched by -88 in a shot and -80 when ready, so turning the hand by 90 sets the
    // bow nearly upright again. The yaw of 0 changes nothing.
    out.Push(Pitch({0, 0, 0}, 90) * Yaw({0, 0, 0}, 0));
    Bow(bow, out);
    out.Pop();
  }
  CloseArm(out);
  ArmWithHand(out, 0.38f, shoulder, p.armRight, p.armRightSpread, archer ? tunic : Shade(tunic, 0.9f));
  if (request.variant == 0) {
    ModelRequest sword = request;
    sword.color = kSteel;
    sword.accent = kGold;
    if (sword.material.empty()) sword.material = "steel";
    out.Push(Pitch({0, 0, 0}, -100));
    Sword(sword, out);
    out.Pop();
  }
  CloseArm(out);
  out.Pop();  // upper body

  // Drawn after the upper body is popped, so the arc does not turn with the twist but still
  // follows the lift of the whole body.
  if (!archer) SlashArc(out, p.slash, Mix(BladeOf(request.material).trail, trim, 0.25f));
  out.Pop();
}

// A small companion running behind the hero, one per heart; "Die" makes it tumble.
void Follower(const ModelRequest& request, MeshBuilder& out) {
  const ModelPose& pose = request.pose;
  const float t = pose.time + pose.phase;
  const bool dying = pose.state == "Die" || pose.state == "die";
  const float fall = dying ? SmoothStep(pose.stateTime / 0.5f) : 0;
  const float w = dying ? 0 : Wave(t, 2.4f);
  // A dying follower makes one hop, up to 0.5 halfway through the fall and back to 0, while it
  // turns by 300 degrees and shrinks to 0.6 of its size.
  const float bob = dying ? 0.5f * std::sin(fall * kPi) : 0.06f * std::abs(w);
  const Color body = request.color;

  out.Push(Affine::Translate({0, bob, 0}) * Pitch({0, 0.3f, 0}, -300 * fall) *
           Affine::Scale(Vector3::one() * (1 - 0.4f * fall)));
  for (int side = -1; side <= 1; side += 2) {
    // side flips the sign, so the legs swing in opposition; w is 0 when dying, which keeps them
    // still.
    out.Push(Pitch({0.1f * side, 0.22f, 0}, 35 * w * side));
    out.Box({0.1f * side, 0.1f, 0.02f}, {0.12f, 0.2f, 0.16f}, kBoot);
    out.Pop();
  }
  out.Sphere({0, 0.36f, 0}, {0.22f, 0.2f, 0.2f}, 4, 8, body);
  out.Sphere({0, 0.68f, 0}, {0.22f, 0.21f, 0.22f}, 4, 8, kSkin);
  out.Sphere({0, 0.74f, -0.02f}, {0.24f, 0.18f, 0.24f}, 3, 8, request.accent);  // helmet
  out.Cylinder({0, 0.9f, -0.02f}, 0.05f, 0.0f, 0.16f, 4, Color(0.95f, 0.3f, 0.3f, 1));
  out.Box({-0.07f, 0.68f, 0.21f}, {0.04f, 0.06f, 0.02f}, kEye);
  out.Box({0.07f, 0.68f, 0.21f}, {0.04f, 0.06f, 0.02f}, kEye);
  out.Cylinder({0, 0.36f, -0.2f}, 0.12f, 0.12f, 0.04f, 6, request.accent);  // little shield
  out.Pop();
}

}  // namespace trilane::models
