/*
 * Pairs a pixel surface in memory with a software renderer that draws into it. Create makes both
 * or reports a failure, the object owns both, and PixelAt and SavePng read the surface directly.
 */
#include "render/OffscreenTarget.h"

#include <SDL2/SDL_image.h>

namespace trilane {

Result<std::unique_ptr<OffscreenTarget>> OffscreenTarget::Create(int width, int height) {
  if (width <= 0 || height <= 0)
    return Result<std::unique_ptr<OffscreenTarget>>::Failure("a picture needs a positive size");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return Result<std::unique_ptr<OffscreenTarget>>::Failure(std::string("no picture: ") + SDL_GetError());
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    // No object owns the surface yet, so this path has to free it itself.
    SDL_FreeSurface(surface);
    return Result<std::unique_ptr<OffscreenTarget>>::Failure(std::string("no software renderer: ") + SDL_GetError());
  }
  return std::unique_ptr<OffscreenTarget>(new OffscreenTarget(surface, renderer));
}

OffscreenTarget::~OffscreenTarget() {
  // The renderer draws into the surface, so it goes first.
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

Color OffscreenTarget::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::clear();
  // Rows are pitch bytes apart, which may be more than width * 4, so the row is found in bytes and
  // only then read as 32-bit pixels.
  const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
  const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Status OffscreenTarget::SavePng(const std::string& path) const {
  if (IMG_SavePNG(surface_, path.c_str()) != 0)
    return Status::Failure("could not write " + path + ": " + IMG_GetError());
  return Status::Ok();
}

}  // namespace trilane
