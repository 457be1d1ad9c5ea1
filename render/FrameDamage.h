#pragma once
#include <SDL2/SDL.h>

#include <vector>

#include "engine/Color.h"
#include "render/Damage.h"
#include "render/UiLook.h"

namespace trilane {

class Camera;

// What one frame draws, as the renderer lays it out before drawing: enough to tell which
// pixels differ from the frame before.
struct FrameLayout {
  const SDL_Surface* pixels = nullptr;
  int width = 0, height = 0;
  Color background;
  bool drawsEverything = false;  // effects over the whole picture
  std::vector<const Camera*> cameras;
  std::vector<std::vector<SDL_Vertex>> triangles;  // per camera, in drawing order
  std::vector<UiLook> looks;                       // in drawing order
  std::vector<SDL_Vertex> canvasParticles;         // drawn last, over everything
};

// Keeps the last frame drawn into a software picture and finds where the next one differs:
// every pixel outside the damage would come out of a whole redraw exactly as it stands, so
// the sky, the scenery and a still list behind what moves are drawn once and kept. A UI
// element that touches the damage is drawn again whole, and its pixels join the damage.
class FrameDamage {
 public:
  // The damage of `next` against the frame kept; `redraw[i]` says whether look i must be
  // drawn again.
  const Damage& Find(const FrameLayout& next, std::vector<bool>& redraw);
  // Whether the last damage found is the whole picture (nothing kept could be used).
  [[nodiscard]] bool whole() const { return whole_; }
  // `next` becomes the frame kept (its buffers are swapped with the old ones).
  void Keep(FrameLayout& next) { std::swap(kept_, next); valid_ = true; }
  // The next frame is drawn whole (the picture was lost or replaced).
  void Forget() { valid_ = false; }

 private:
  [[nodiscard]] bool SameFrame(const FrameLayout& next) const;
  void AddChangedTriangles(const std::vector<SDL_Vertex>& before, const std::vector<SDL_Vertex>& after);
  void AddEvery(const std::vector<SDL_Vertex>& triangles);
  void AddChangedLooks(const std::vector<UiLook>& before, const std::vector<UiLook>& after);
  void SpreadOverLooks(const std::vector<UiLook>& looks, std::vector<bool>& redraw);

  FrameLayout kept_;
  bool valid_ = false;
  bool whole_ = true;
  Damage damage_;
  std::vector<const SDL_Vertex*> sharedBefore_, sharedAfter_, unmatched_;  // kept for their room
};

}  // namespace trilane
