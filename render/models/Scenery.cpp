/*
 * Builds the level's surroundings: themed track, land and props, plus single trees, rocks,
 * crystals, pillars and the castle. Ground lays land, then track, then decorations, all from one
 * palette and one seed, while Lane uses the track part alone. Flat surfaces share height 0, so the
 * draw pass, not height, puts lane lines and lava above the ground. Land, Track and Decorate each
 * choose their pass on entry, because Land can end in the Shadow pass. Random choices come from
 * hashing the seed, so a stretch looks the same on each rebuild.
 */
#include <algorithm>
#include <cmath>

#include "render/ThemePalette.h"
#include "render/models/Models.h"
#include "render/models/Shapes.h"

namespace trilane::models {
namespace {

constexpr float kTrackHalfWidth = 3.2f;  // three lanes of 2 around x = 0
constexpr float kTile = 2;               // length of one track tile

// A request with no size still gets one tile of track. The width floor of 7.4 puts the outer edge
// at 3.7, beyond the curb's 3.56, so the strip of land never has a negative width.
float Length(const ModelRequest& r) { return std::max(r.size.z, kTile); }
float Width(const ModelRequest& r) { return std::max(r.size.x, 2 * kTrackHalfWidth + 1); }

void Track(const ThemePalette& theme, float length, MeshBuilder& out) {
  out.SetPass(DrawPass::Ground);
  // Rounds up so the track covers the whole length, and the last tile is cut at the end: length 5
  // gives three rows, the last running from 1.5 to 2.5.
  const int rows = static_cast<int>(std::ceil(length / kTile));
  const float z0 = -length / 2;
  // The middle lane is 2 wide and the outer two 2.2, the extra reaching to the curbs.
  const float laneEdges[4] = {-kTrackHalfWidth, -1, 1, kTrackHalfWidth};
  for (int row = 0; row < rows; ++row) {
    const float za = z0 + static_cast<float>(row) * kTile, zb = std::min(za + kTile, length / 2);
    for (int lane = 0; lane < 3; ++lane) {
      const Color c = (row + lane) % 2 ? theme.track : theme.trackAlt;
      const float xa = laneEdges[lane], xb = laneEdges[lane + 1];
      out.Quad({xa, 0, za}, {xa, 0, zb}, {xb, 0, zb}, {xb, 0, za}, c);
    }
  }
  // Dashed lines between the lanes, drawn over the track.
  out.SetPass(DrawPass::Shadow);
  out.SetLit(!theme.glowingLines);
  for (int row = 0; row < rows; ++row) {
    const float za = z0 + static_cast<float>(row) * kTile + 0.3f, zb = za + 1.2f;
    // A dash that would overrun the end is dropped, not shortened. At length 5 the third would end
    // at 3.0, past 2.5, so two are drawn.
    if (zb > length / 2) break;
    for (float x : {-1.0f, 1.0f})
      out.Quad({x - 0.06f, 0, za}, {x - 0.06f, 0, zb}, {x + 0.06f, 0, zb}, {x + 0.06f, 0, za}, theme.laneLine);
  }
  out.SetLit(true);
  // Curbs along both edges, one block per tile so they sort well against what stands near.
  out.SetPass(DrawPass::Scene);
  for (int row = 0; row < rows; ++row) {
    const float zc = z0 + (static_cast<float>(row) + 0.5f) * kTile;
    for (float side : {-1.0f, 1.0f}) {
      // Puts the curb's inner face at 3.2, the track edge, and its outer face at 3.56, where Land
      // starts. Change the 0.36 width here and in Land together or a gap or overlap appears.
      const Vector3 center{side * (kTrackHalfWidth + 0.18f), 0.09f, zc};
      out.BeginCluster(center);
      const Color c = row % 2 ? theme.curb : Mix(theme.curb, Color::white(), 0.45f);
      out.Box(center, {0.36f, 0.18f, kTile}, Shade(c, 0.9f), c);
    }
  }
}

void Land(const ThemePalette& theme, float width, float length, uint32_t seed, MeshBuilder& out) {
  out.SetPass(DrawPass::Ground);
  const float cell = 4;
  const int rows = static_cast<int>(std::ceil(length / cell));
  const float z0 = -length / 2, inner = kTrackHalfWidth + 0.36f, outer = width / 2;
  // Columns are stretched to fill the strip exactly: at width 20 it is 6.44 wide, giving two
  // columns of 3.22 a side. The floor of 1 keeps the divisions below valid.
  const int columns = std::max(1, static_cast<int>(std::ceil((outer - inner) / cell)));
  for (float side : {-1.0f, 1.0f}) {
    for (int row = 0; row < rows; ++row) {
      const float za = z0 + static_cast<float>(row) * cell, zb = std::min(za + cell, length / 2);
      for (int col = 0; col < columns; ++col) {
        const float xa = inner + (outer - inner) * static_cast<float>(col) / columns;
        const float xb = inner + (outer - inner) * static_cast<float>(col + 1) / columns;
        // The second argument differs by side, so the two halves of the land are not mirror
        // images.
        const float h = Hash01(seed + static_cast<uint32_t>(row * 31 + col * 7), side > 0 ? 1 : 2);
        // Hashes above 0.6 take the alternate colour outright; the rest blend in at most 0.3 of
        // it, so 0.5 gives 0.25.
        const Color c = Mix(theme.ground, theme.groundAlt, h > 0.6f ? 1.0f : h * 0.5f);
        const Vector3 a{side * xa, 0, za}, b{side * xa, 0, zb}, cc{side * xb, 0, zb}, d{side * xb, 0, za};
        // Negating x for the left side reverses the corner order, so the corners are passed the
        // other way round to keep the quad facing up.
        if (side > 0)
          out.Quad(a, b, cc, d, c);
        else
          out.Quad(d, cc, b, a, c);
      }
    }
  }
  // The channels run from 0.5 to 1.3 beyond the curb, at the same height as the land, which is why
  // they need the later pass.
  if (theme.scenery == Scenery::Volcano) {  // lava channels beside the track
    out.SetPass(DrawPass::Shadow);
    out.SetLit(false);
    for (float side : {-1.0f, 1.0f}) {
      const float xa = side * (inner + 0.5f), xb = side * (inner + 1.3f);
      for (int row = 0; row < rows; ++row) {
        const float za = z0 + static_cast<float>(row) * cell, zb = std::min(za + cell, length / 2);
        const Color c = Mix(theme.glow, Color(1, 0.85f, 0.3f, 1), 0.5f + 0.5f * Hash01(seed + row, 9));
        if (side > 0)
          out.Quad({xa, 0, za}, {xa, 0, zb}, {xb, 0, zb}, {xb, 0, za}, c);
        else
          out.Quad({xb, 0, za}, {xb, 0, zb}, {xa, 0, zb}, {xa, 0, za}, c);
      }
    }
    out.SetLit(true);
  }
}

// Declared early because Decorate calls it, while its body needs the shapes defined in between.
void Prop(const ThemePalette& theme, int kind, float scale, float time, MeshBuilder& out);

// Spreads about one prop per 3.2 units of length. The count rounds down, so a stretch shorter than
// that gets none, and the division by count in the loop is never reached with zero.
void Decorate(const ThemePalette& theme, float width, float length, uint32_t seed, float time, MeshBuilder& out) {
  out.SetPass(DrawPass::Scene);
  const int count = static_cast<int>(length / 3.2f);
  for (int i = 0; i < count; ++i) {
    const float side = Hash01(seed, i * 5 + 1) < 0.5f ? -1.0f : 1.0f;
    const float near = kTrackHalfWidth + 1.6f, far = width / 2 - 1;
    const float along = Hash01(seed, i * 5 + 2);
    // Squaring crowds props towards the track: at width 20 the range is 4.8 to 9, and a hash of
    // 0.5 lands a quarter of the way out, at 5.85.
    const float x = side * (near + (far - near) * along * along);
    // Each prop gets its own slice of the length and a random spot within it, which avoids long
    // empty runs. Length 40 gives 12 slices of about 3.33.
    const float z = -length / 2 + length * (static_cast<float>(i) + Hash01(seed, i * 5 + 3)) / count;
    // The hash stays below 1, so kind is 0, 1 or 2.
    const int kind = static_cast<int>(Hash01(seed, i * 5 + 4) * 3);
    const float scale = 0.8f + 0.6f * Hash01(seed, i * 5 + 5);
    // Started before the push, with the prop's own spot, so each prop is a separate cluster for
    // sorting.
    out.BeginCluster({x, 0, z});
    out.Push(Affine::Translate({x, 0, z}) * Yaw({0, 0, 0}, 360 * Hash01(seed, i)));
    Prop(theme, kind, scale, time, out);
    out.Pop();
  }
}

// Sizes and heights are all multiplied by s, so the tree grows from its foot. The crown's
// underside is at 1.05 and the trunk's top at 1.3, so they overlap.
void RoundTree(const ThemePalette& t, float s, MeshBuilder& out, Color leaves, Color leavesAlt) {
  out.Cylinder({0, 0, 0}, 0.2f * s, 0.14f * s, 1.3f * s, 6, t.trunk);
  out.Sphere({0, 1.9f * s, 0}, Vector3(0.95f, 0.85f, 0.95f) * s, 4, 7, leaves);
  out.Sphere({0.35f * s, 2.45f * s, -0.1f * s}, Vector3(0.6f, 0.55f, 0.6f) * s, 3, 6, leavesAlt);
}

void Pine(const ThemePalette& t, float s, MeshBuilder& out) {
  out.Cylinder({0, 0, 0}, 0.16f * s, 0.12f * s, 0.6f * s, 5, t.trunk);
  for (int i = 0; i < 3; ++i) {
    const float y = (0.5f + 0.7f * static_cast<float>(i)) * s, r = (1.0f - 0.25f * static_cast<float>(i)) * s;
    out.Cylinder({0, y, 0}, r, 0, 1.1f * s, 7, i % 2 ? t.foliageAlt : t.foliage);
    // At this height the tier has narrowed to about 0.32 of its radius, so a cap of 0.33 sits just
    // outside it and covers the tip.
    out.Cylinder({0, y + 0.75f * s, 0}, r * 0.33f, 0, 0.37f * s, 7, Color(0.96f, 0.98f, 1, 1));
  }
}

void Cactus(const ThemePalette& t, float s, MeshBuilder& out) {
  out.Cylinder({0, 0, 0}, 0.28f * s, 0.24f * s, 2.0f * s, 7, t.foliage);
  out.Sphere({0, 2.0f * s, 0}, Vector3(0.24f, 0.18f, 0.24f) * s, 2, 7, t.foliage);
  for (float side : {-1.0f, 1.0f}) {
    const float y = (side > 0 ? 0.9f : 1.2f) * s;
    out.Box({side * 0.42f * s, y, 0}, Vector3(0.4f, 0.2f, 0.2f) * s, t.foliageAlt);
    out.Cylinder({side * 0.58f * s, y, 0}, 0.11f * s, 0.1f * s, 0.6f * s, 6, t.foliageAlt);
  }
  out.SetLit(false);
  out.Sphere({0, 2.2f * s, 0}, Vector3(0.1f, 0.08f, 0.1f) * s, 2, 5, Color(1, 0.45f, 0.6f, 1));  // flower
  out.SetLit(true);
}

// Both stones reach a little below the ground, 0.2 and 0.1 at scale 1, so no gap shows under their
// curved sides.
void Boulder(Color c, float s, MeshBuilder& out) {
  out.Sphere({0, 0.35f * s, 0}, Vector3(0.8f, 0.55f, 0.7f) * s, 3, 6, c);
  out.Sphere({0.5f * s, 0.2f * s, 0.3f * s}, Vector3(0.4f, 0.3f, 0.4f) * s, 2, 5, Shade(c, 0.9f));
}

void Spike(Color c, float s, MeshBuilder& out) {
  out.Cylinder({0, 0, 0}, 0.6f * s, 0, 2.4f * s, 5, c);
  out.Cylinder({0.5f * s, 0, 0.3f * s}, 0.35f * s, 0, 1.3f * s, 5, Shade(c, 0.85f));
}

void CrystalCluster(Color c, float s, float time, MeshBuilder& out) {
  out.SetLit(false);
  // Brightness runs from 0.7 to 1 every two seconds. Using the scale as phase puts clusters of
  // different sizes out of step.
  const float pulse = 0.85f + 0.15f * Wave(time, 0.5f, s);
  for (int i = 0; i < 3; ++i) {
    const float a = static_cast<float>(i) * 2.1f;
    const float h = (1.6f - 0.4f * static_cast<float>(i)) * s;
    out.Push(Affine::Translate({std::cos(a) * 0.3f * s, 0, std::sin(a) * 0.3f * s}) *
             Roll({0, 0, 0}, 12 * static_cast<float>(i - 1)));
    // The shaft widens to 0.26, which is also the tip's base radius, so they join without a step.
    // Together they reach 1.1 h.
    out.Cylinder({0, 0, 0}, 0.22f * s, 0.26f * s, h * 0.7f, 5, Shade(c, 0.75f * pulse));
    out.Cylinder({0, h * 0.7f, 0}, 0.26f * s, 0, h * 0.4f, 5, Shade(c, pulse));
    out.Pop();
  }
  out.SetLit(true);
}

// The glowing box spans 1.4 to 1.8, tucked just under the cap at 1.81; it is unlit so its colour
// ignores shading.
void Lantern(const ThemePalette& t, float s, MeshBuilder& out) {
  out.Box({0, 0.9f * s, 0}, Vector3(0.12f, 1.8f, 0.12f) * s, t.trunk);
  out.Box({0, 1.85f * s, 0}, Vector3(0.5f, 0.08f, 0.5f) * s, t.trunk);
  out.SetLit(false);
  out.Box({0, 1.6f * s, 0}, Vector3(0.34f, 0.4f, 0.34f) * s, t.glow);
  out.SetLit(true);
}

// Kind comes evenly from 0 to 2, so the kind tested for takes about a third of the props and the
// other branch the rest. A scenery value with no case here draws nothing.
void Prop(const ThemePalette& theme, int kind, float s, float time, MeshBuilder& out) {
  switch (theme.scenery) {
    case Scenery::Meadow:
      if (kind == 2)
        Boulder(Color(0.62f, 0.64f, 0.6f, 1), s * 0.7f, out);
      else
        RoundTree(theme, s, out, theme.foliage, theme.foliageAlt);
      break;
    case Scenery::Desert:
      if (kind == 0)
        Cactus(theme, s, out);
      else
        Boulder(Mix(theme.curb, theme.ground, 0.4f), s, out);
      break;
    case Scenery::Snow:
      if (kind == 2)
        Boulder(Color(0.85f, 0.9f, 0.97f, 1), s * 0.8f, out);
      else
        Pine(theme, s, out);
      break;
    case Scenery::Volcano:
      if (kind == 0)
        CrystalCluster(theme.glow, s * 0.8f, time, out);
      else
        Spike(theme.foliageAlt, s, out);
      break;
    case Scenery::Crystal:
      if (kind == 2)
        Boulder(theme.curb, s * 0.7f, out);
      else
        CrystalCluster(kind == 0 ? theme.foliage : theme.glow, s, time, out);
      break;
    case Scenery::Blossom:
      if (kind == 2)
        Lantern(theme, s, out);
      else
        RoundTree(theme, s, out, theme.foliage, theme.foliageAlt);
      break;
  }
}

}  // namespace

// A stretch of the level: the three-lane track down the middle, the theme's land on both
// sides with its scenery. Variant is the theme (1-6); size.x is the width and size.z the
// length, centred on the origin.
void Ground(const ModelRequest& request, MeshBuilder& out) {
  const ThemePalette& theme = ThemePalette::ForTheme(request.variant);
  // Mixes place and theme so neighbouring stretches are decorated differently: instance 1 of theme
  // 3 gives 980.
  const uint32_t seed = static_cast<uint32_t>(request.pose.instance * 977 + request.variant);
  Land(theme, Width(request), Length(request), seed, out);
  Track(theme, Length(request), out);
  Decorate(theme, Width(request), Length(request), seed, request.pose.time, out);
}

// The track alone, without land: variant is the theme, size.z the length.
void Lane(const ModelRequest& request, MeshBuilder& out) {
  Track(ThemePalette::ForTheme(request.variant), Length(request), out);
}

// Kind 0 reaches the theme's main growth in every case of Prop: a round tree, cactus, pine or
// crystal cluster. Changing what kind 0 means there changes this model too.
void Tree(const ModelRequest& request, MeshBuilder& out) {
  Prop(ThemePalette::ForTheme(request.variant), 0, 1, request.pose.time, out);
}

void Rock(const ModelRequest& request, MeshBuilder& out) { Boulder(request.color, 1, out); }

void Crystal(const ModelRequest& request, MeshBuilder& out) {
  CrystalCluster(request.color, 1, request.pose.time, out);
}

// Base, shaft and cap are stacked from 0 to 3.125; the shaft ends at 2.9, slightly inside the cap,
// which hides the joint.
void Pillar(const ModelRequest& request, MeshBuilder& out) {
  out.Box({0, 0.15f, 0}, {1.0f, 0.3f, 1.0f}, Shade(request.color, 0.85f));
  out.Cylinder({0, 0.3f, 0}, 0.35f, 0.32f, 2.6f, 8, request.color);
  out.Box({0, 3.0f, 0}, {0.9f, 0.25f, 0.9f}, Shade(request.color, 0.9f));
}

// The gatehouse at the end of a Slash level, about 9 units wide, its gate over the lanes.
void Castle(const ModelRequest& request, MeshBuilder& out) {
  const Color stone = request.color;
  const Color roof = request.accent;
  const Color dark{0.18f, 0.14f, 0.16f, 1};
  const float t = request.pose.time;
  out.Box({0, 1.8f, 0}, {9.0f, 3.6f, 2.0f}, stone, Mix(stone, Color::white(), 0.2f));
  for (int i = 0; i < 9; ++i)  // battlements
    out.Box({-4.0f + static_cast<float>(i), 3.85f, 0.6f}, {0.55f, 0.5f, 0.6f}, stone);
  out.Box({0, 1.3f, -1.02f}, {3.0f, 2.6f, 0.1f}, dark);  // gate
  out.Cylinder({0, 2.6f, -1.0f}, 1.5f, 1.5f, 0.1f, 10, dark);
  out.SetLit(false);
  out.Box({-2.6f, 2.5f, -1.03f}, {0.45f, 0.7f, 0.05f}, Color(1, 0.85f, 0.4f, 1));  // lit windows
  out.Box({2.6f, 2.5f, -1.03f}, {0.45f, 0.7f, 0.05f}, Color(1, 0.85f, 0.4f, 1));
  out.SetLit(true);
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * 4.8f;
    // Gives each tower its own cluster, so it is sorted by its own position and not by the centre
    // of the wall.
    out.BeginCluster({x, 0, 0});
    out.Cylinder({x, 0, 0}, 1.3f, 1.2f, 5.4f, 10, Shade(stone, 0.95f));
    out.Cylinder({x, 5.4f, 0}, 1.55f, 0, 2.4f, 10, roof);
    out.Box({x, 6.9f, 0}, {0.08f, 1.6f, 0.08f}, dark);
    out.SetTwoSided(true);
    const float wave = 0.25f * Wave(t, 1.3f, side);
    // Two corners stay at the pole and just the free tip moves, pointing outward from the castle
    // on either side.
    out.Triangle({x, 7.6f, 0}, {x + 0.05f, 7.0f, 0}, {x + side * 1.1f, 7.3f + wave, 0.3f * wave}, roof);
    out.SetTwoSided(false);
  }
}

}  // namespace trilane::models
