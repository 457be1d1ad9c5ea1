#pragma once
#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Result.h"

namespace trilane {

// A picture in memory with SDL's software renderer drawing into it: screenshots,
// headless runs and tests. Needs no display.
class OffscreenTarget {
 public:
  [[nodiscard]] static Result<std::unique_ptr<OffscreenTarget>> Create(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
  [[nodiscard]] SDL_Surface* surface() const { return surface_; }
  [[nodiscard]] int width() const { return surface_->w; }
  [[nodiscard]] int height() const { return surface_->h; }
  [[nodiscard]] Color PixelAt(int x, int y) const;  // x, y from the top left
  [[nodiscard]] Status SavePng(const std::string& path) const;

 private:
  OffscreenTarget(SDL_Surface* surface, SDL_Renderer* renderer) : surface_(surface), renderer_(renderer) {}

  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

}  // namespace trilane
