#include "render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <cstdint>

namespace trilane {
namespace {

bool SameTriangle(const SDL_Vertex* a, const SDL_Vertex* b) { return std::memcmp(a, b, 3 * sizeof(SDL_Vertex)) == 0; }

// The triangles two runs share, found by their bytes in one open-addressed table (a frame
// has thousands of triangles): each triangle is looked up once, and how many times each
// run holds it is counted.
class TriangleMatch {
 public:
  TriangleMatch(std::span<const SDL_Vertex> before, std::span<const SDL_Vertex> after) : runs_{before, after} {
    size_t size = 16;
    while (size < (before.size() + after.size()) / 3 * 2) size *= 2;
    slots_.resize(size);
    mask_ = size - 1;
    Count(before, 0);
    Count(after, 1);
  }
  // The triangles of one run (0 before, 1 after) that the other also has, as many times as
  // it has them, in the run's order; the rest go to `unmatched`.
  void Split(int run, std::vector<const SDL_Vertex*>& shared, std::vector<const SDL_Vertex*>& unmatched) {
    const std::vector<uint32_t>& slotOf = slotOf_[run];
    for (size_t t = 0; t < slotOf.size(); ++t) {
      int& others = slots_[slotOf[t]].count[1 - run];
      (others > 0 ? shared : unmatched).push_back(&runs_[run][t * 3]);
      if (others > 0) --others;
    }
  }

 private:
  struct Slot {
    const SDL_Vertex* v = nullptr;
    size_t hash = 0;
    int count[2]{};  // copies in each run
  };
  void Count(std::span<const SDL_Vertex> triangles, int run) {
    slotOf_[run].reserve(triangles.size() / 3);
    for (size_t t = 0; t < triangles.size() / 3; ++t) {
      const SDL_Vertex* v = &triangles[t * 3];
      const uint32_t at = Find(v);
      Slot& slot = slots_[at];
      slot.v = v;
      ++slot.count[run];
      slotOf_[run].push_back(at);
    }
  }
  static size_t Hash(const SDL_Vertex* v) {
    uint32_t words[3 * sizeof(SDL_Vertex) / sizeof(uint32_t)];
    std::memcpy(words, v, sizeof words);
    uint64_t h = 0x9E3779B97F4A7C15u;
    for (const uint32_t w : words) h = (h ^ w) * 0x100000001B3u;
    return static_cast<size_t>(h ^ (h >> 29));
  }
  // The slot of the triangle like `v`, or the empty one where it goes.
  uint32_t Find(const SDL_Vertex* v) {
    const size_t hash = Hash(v);
    for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (!slot.v || (slot.hash == hash && SameTriangle(slot.v, v))) {
        slot.hash = hash;
        return static_cast<uint32_t>(i);
      }
    }
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  std::span<const SDL_Vertex> runs_[2];
  std::vector<uint32_t> slotOf_[2];  // per run, each triangle's slot
};

// Every pixel whose centre the triangle covers (the rasterizer's rule).
SDL_Rect Bounds(const SDL_Vertex* v) {
  const float left = std::min({v[0].position.x, v[1].position.x, v[2].position.x});
  const float right = std::max({v[0].position.x, v[1].position.x, v[2].position.x});
  const float top = std::min({v[0].position.y, v[1].position.y, v[2].position.y});
  const float bottom = std::max({v[0].position.y, v[1].position.y, v[2].position.y});
  constexpr float kFar = 1e6f;  // a vertex far off the picture stays a whole number
  const int x0 = static_cast<int>(std::floor(std::clamp(left, -kFar, kFar))) - 1;
  const int y0 = static_cast<int>(std::floor(std::clamp(top, -kFar, kFar)));
  const int x1 = static_cast<int>(std::ceil(std::clamp(right, -kFar, kFar)));
  const int y1 = static_cast<int>(std::ceil(std::clamp(bottom, -kFar, kFar)));
  return {x0, y0, x1 - x0, y1 - y0};
}

// How many items two runs share at their start, and then at their end (not overlapping).
template <typename Same>
void CommonEnds(size_t before, size_t after, Same same, size_t& head, size_t& tail) {
  const size_t shorter = std::min(before, after);
  head = 0;
  while (head < shorter && same(head, head)) ++head;
  tail = 0;
  while (tail < shorter - head && same(before - 1 - tail, after - 1 - tail)) ++tail;
}

}  // namespace

bool FrameDamage::SameFrame(const FrameLayout& next) const {
  return valid_ && !next.drawsEverything && !kept_.drawsEverything && next.pixels == kept_.pixels &&
         next.width == kept_.width && next.height == kept_.height && next.background == kept_.background &&
         next.cameras == kept_.cameras;
}

const Damage& FrameDamage::Find(const FrameLayout& next, std::vector<bool>& redraw) {
  damage_.Reset(next.width, next.height);
  redraw.assign(next.looks.size(), false);
  whole_ = !SameFrame(next);
  if (whole_) {
    damage_.AddAll();
    redraw.assign(next.looks.size(), true);
    return damage_;
  }
  for (size_t c = 0; c < next.cameras.size(); ++c) AddChangedTriangles(kept_.triangles[c], next.triangles[c]);
  AddChangedLooks(kept_.looks, next.looks);
  // Particles over the UI are drawn whole, last: every pixel they touch is drawn again.
  AddEvery(kept_.canvasParticles);
  AddEvery(next.canvasParticles);
  SpreadOverLooks(next.looks, redraw);
  return damage_;
}

// A pixel away from every triangle that moved, came or went is covered by the same
// triangles in both frames; it comes out the same when they are drawn in the same order
// too. Where the order of the shared ones changed (a monster passing another), those
// between the first and last change of order count as changed as well.
void FrameDamage::AddChangedTriangles(const std::vector<SDL_Vertex>& before, const std::vector<SDL_Vertex>& after) {
  // The runs both frames share at their start and end (the ground, the sky) need no count.
  size_t head = 0, tail = 0;
  CommonEnds(before.size() / 3, after.size() / 3,
             [&](size_t a, size_t b) { return SameTriangle(&before[a * 3], &after[b * 3]); }, head, tail);
  const std::span<const SDL_Vertex> changedBefore(before.data() + head * 3, before.size() - (head + tail) * 3);
  const std::span<const SDL_Vertex> changedAfter(after.data() + head * 3, after.size() - (head + tail) * 3);
  if (changedBefore.empty() && changedAfter.empty()) return;
  sharedBefore_.clear();
  sharedAfter_.clear();
  unmatched_.clear();
  TriangleMatch match(changedBefore, changedAfter);
  match.Split(0, sharedBefore_, unmatched_);
  match.Split(1, sharedAfter_, unmatched_);
  for (const SDL_Vertex* t : unmatched_) damage_.Add(Bounds(t));
  const size_t shared = sharedBefore_.size();
  CommonEnds(shared, shared, [&](size_t a, size_t b) { return SameTriangle(sharedBefore_[a], sharedAfter_[b]); },
             head, tail);
  for (size_t t = head; t + tail < shared; ++t) {
    damage_.Add(Bounds(sharedBefore_[t]));
    damage_.Add(Bounds(sharedAfter_[t]));
  }
}

void FrameDamage::AddEvery(const std::vector<SDL_Vertex>& triangles) {
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) damage_.Add(Bounds(&triangles[t]));
}

void FrameDamage::AddChangedLooks(const std::vector<UiLook>& before, const std::vector<UiLook>& after) {
  size_t head = 0, tail = 0;
  CommonEnds(before.size(), after.size(), [&](size_t a, size_t b) { return before[a].SameLook(after[b]); }, head,
             tail);
  for (size_t i = head; i + tail < before.size(); ++i) damage_.Add(before[i].ink);
  for (size_t i = head; i + tail < after.size(); ++i) damage_.Add(after[i].ink);
}

// An element drawn again is drawn whole, over the damage it touches; what it covers may
// reach further elements, so the spreading goes on until no element is left half in. A
// plain rectangle is drawn again only inside the damage, so it spreads it no further (a
// veil over the whole screen would otherwise take every frame's damage to all of it).
void FrameDamage::SpreadOverLooks(const std::vector<UiLook>& looks, std::vector<bool>& redraw) {
  for (bool grew = true; grew;) {
    grew = false;
    for (size_t i = 0; i < looks.size(); ++i) {
      if (redraw[i] || !looks[i].Draws() || !damage_.Intersects(looks[i].ink)) continue;
      redraw[i] = true;
      if (looks[i].plain) continue;
      damage_.Add(looks[i].ink);
      grew = true;
    }
  }
}

}  // namespace trilane
