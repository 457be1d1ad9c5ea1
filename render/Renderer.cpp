#include "render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIDrawList.h"
#include "render/SdlCameraEffects.h"

namespace trilane {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Rect ToRect(const Viewport& v) {
  const int x = static_cast<int>(std::floor(v.x)), y = static_cast<int>(std::floor(v.y));
  return {x, y, static_cast<int>(std::ceil(v.x + v.width)) - x, static_cast<int>(std::ceil(v.y + v.height)) - y};
}

// Cameras by where they draw among the canvases, then by depth.
std::vector<Camera*> CamerasInOrder(World& world) {
  std::vector<Camera*> cameras;
  for (Camera* camera : world.FindObjectsOfType<Camera>())
    if (camera->enabled()) cameras.push_back(camera);
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    return a->canvasOrder != b->canvasOrder ? a->canvasOrder < b->canvasOrder : a->depth < b->depth;
  });
  return cameras;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl), ui_(sdl) {}

Viewport Renderer::Letterbox(int outputWidth, int outputHeight) {
  const float w = static_cast<float>(std::max(outputWidth, 1)), h = static_cast<float>(std::max(outputHeight, 1));
  const float scale = std::min(w / kCanvasWidth, h / kCanvasHeight);
  const float cw = kCanvasWidth * scale, ch = kCanvasHeight * scale;
  return {(w - cw) * 0.5f, (h - ch) * 0.5f, cw, ch};
}

void Renderer::Render(World& world) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(sdl_, &width, &height);
  const Viewport canvas = Letterbox(width, height);
  const SDL_Rect clip = ToRect(canvas);
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  SDL_RenderClear(sdl_);
  SDL_RenderSetClipRect(sdl_, &clip);
  Clear(canvas, world);
  triangleCount_ = 0;
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  // Cameras draw under the canvases whose sorting order reaches their own canvas order.
  const std::vector<Camera*> cameras = CamerasInOrder(world);
  const std::vector<UIElement> elements = UIDrawList::Collect(world);
  const OutputMapping mapping{canvas.x, canvas.y, canvas.width / kCanvasWidth, static_cast<float>(kCanvasHeight)};
  size_t nextCamera = 0;
  for (const UIElement& element : elements) {
    while (nextCamera < cameras.size() && cameras[nextCamera]->canvasOrder <= element.sortingOrder)
      DrawCamera(world, *cameras[nextCamera++], canvas);
    ui_.Draw(element, mapping, clip);
  }
  while (nextCamera < cameras.size()) DrawCamera(world, *cameras[nextCamera++], canvas);
  ui_.DrawCanvasParticles(world, mapping);
  if (effects_) {
    effects_->Advance(world.time().unscaledDeltaTime);
    effects_->Draw(sdl_, clip);
  }
  SDL_RenderSetClipRect(sdl_, nullptr);
}

void Renderer::Clear(const Viewport& canvas, World& world) {
  const Color background = world.renderSettings().backgroundColor;
  const SDL_Rect rect = ToRect(canvas);
  SDL_SetRenderDrawColor(sdl_, Channel(background.r), Channel(background.g), Channel(background.b), 255);
  SDL_RenderFillRect(sdl_, &rect);
}

void Renderer::DrawCamera(World& world, const Camera& camera, const Viewport& canvas) {
  vertices_.clear();
  painter_.Paint(world, camera, CameraView::Of(camera, canvas), vertices_);
  triangleCount_ += vertices_.size() / 3;
  if (!vertices_.empty())
    SDL_RenderGeometry(sdl_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
}

}  // namespace trilane
