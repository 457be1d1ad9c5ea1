#pragma once
#include <SDL2/SDL.h>

#include <vector>

#include "engine/ui/Rect.h"
#include "engine/ui/UIElement.h"
#include "render/SpriteCache.h"
#include "render/UiLook.h"
#include "render/TextPainter.h"

namespace trilane {

class Damage;
class Image;
class World;

// Where the canvas lies on the output: canvas units (origin bottom left, y up) to output
// pixels (origin top left, y down).
struct OutputMapping {
  float left = 0;
  float top = 0;
  float scale = 1;  // output pixels per canvas unit
  float canvasHeight = 1920;

  [[nodiscard]] SDL_FRect ToOutput(const Rect& r) const {
    return {left + r.x * scale, top + (canvasHeight - r.y - r.height) * scale, r.width * scale, r.height * scale};
  }
  [[nodiscard]] SDL_FPoint ToOutput(float x, float y) const { return {left + x * scale, top + (canvasHeight - y) * scale}; }
};

// Draws the UI's elements: images (sprite or plain colour, tint, fill amount) and labels,
// clipped by their masks; a pressed button sinks a little under the finger.
class UiPainter {
 public:
  explicit UiPainter(SDL_Renderer* renderer) : renderer_(renderer), sprites_(renderer), texts_(renderer) {}

  // The software renderer's pixels, where plain rectangles are filled by our own
  // rasterizer (SDL's blended fill is slow at full resolution); null draws through SDL.
  void SetSoftwarePixels(SDL_Surface* pixels) { softwarePixels_ = pixels; }
  // With `damage` (a software picture drawn again in part), a plain rectangle fills only
  // the damage's pixels.
  void Draw(const UIElement& element, const OutputMapping& mapping, const SDL_Rect& canvasClip,
            const Damage* damage = nullptr);
  // What Draw would put on the screen for the element, and where; `previous` (the same
  // element's look a frame ago, or null) spares laying out a label that did not change.
  [[nodiscard]] UiLook Look(const UIElement& element, const OutputMapping& mapping, const SDL_Rect& canvasClip,
                            const UiLook* previous);
  // Particle effects placed on a canvas (a burst at the score), in canvas units.
  static void LayOutCanvasParticles(const World& world, const OutputMapping& mapping, std::vector<SDL_Vertex>& out);
  void DrawCanvasParticles(const std::vector<SDL_Vertex>& triangles);

 private:
  [[nodiscard]] SDL_Rect InkOf(const UiLook& look, const UIElement& element, float scale);
  void DrawImage(const Image& image, const UIElement& element, const SDL_FRect& area, float scale,
                 const SDL_Rect& clip, const Damage* damage);
  void FillRect(const SDL_FRect& rect, SDL_Color color, const SDL_Rect& clip, const Damage* damage);
  void DrawRadial(SDL_Texture* texture, const Image& image, const SDL_FRect& area, SDL_Color color);

  SDL_Renderer* renderer_;
  SDL_Surface* softwarePixels_ = nullptr;
  SpriteCache sprites_;
  TextPainter texts_;
};

}  // namespace trilane
