/*
 * Builds one frame from back to front. Render clears the output, then walks the UI elements in
 * sorting order and slips each camera's triangles in just before the first element that must cover
 * them; canvas particles and the flash come last. The letterbox computed at the start places
 * cameras and UI alike. Clear leaves SDL clipped to the canvas and Render lifts that clip at the
 * end. A camera's triangles go into raw pixels or through SDL, as SoftwarePixels decides.
 */
#include "render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIDrawList.h"
#include "render/OffscreenTarget.h"
#include "render/SdlCameraEffects.h"
#include "render/SoftwareRasterizer.h"

namespace trilane {
namespace {

Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Rounds outward so that partly covered pixels belong to the rectangle: x 10.5 with width 20 ends
// at 30.5, which gives x 10 and width 21.
SDL_Rect ToRect(const Viewport& v) {
  const int x = static_cast<int>(std::floor(v.x)), y = static_cast<int>(std::floor(v.y));
  return {x, y, static_cast<int>(std::ceil(v.x + v.width)) - x, static_cast<int>(std::ceil(v.y + v.height)) - y};
}

// Cameras by where they draw among the canvases, then by depth.
std::vector<Camera*> CamerasInOrder(World& world) {
  std::vector<Camera*> cameras;
  for (Camera* camera : world.FindObjectsOfType<Camera>())
    if (camera->enabled()) cameras.push_back(camera);
  // Stable, so cameras equal in both keys keep the order in which the world listed them.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    return a->canvasOrder != b->canvasOrder ? a->canvasOrder < b->canvasOrder : a->depth < b->depth;
  });
  return cameras;
}

// A failed query counts as not software, which leaves the drawing to SDL.
bool IsSoftware(SDL_Renderer* sdl) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl), software_(IsSoftware(sdl)), ui_(sdl) {}

Renderer::Renderer(const OffscreenTarget& target) : Renderer(target.renderer()) { offscreenPixels_ = target.surface(); }

std::string Renderer::name() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(sdl_, &info) == 0 && info.name ? info.name : "unknown";
}

// A window's software renderer draws into the window's surface (fetched each frame: a
// resize replaces it); an offscreen one into the target's.
SDL_Surface* Renderer::SoftwarePixels() const {
  if (!software_) return nullptr;
  SDL_Surface* pixels = offscreenPixels_;
  if (!pixels)
    if (SDL_Window* window = SDL_RenderGetWindow(sdl_)) pixels = SDL_GetWindowSurface(window);
  // An unsupported pixel format gives null too, and DrawCamera then falls back to SDL's geometry.
  return SoftwareRasterizer::Supports(pixels) ? pixels : nullptr;
}

Viewport Renderer::Letterbox(int outputWidth, int outputHeight) {
  // A 1920 x 1080 output gives a scale of min(1.78, 0.5625), so the canvas is 607.5 x 1080 at x
  // 656.25. Sizes below 1 count as 1, which keeps the scale above zero.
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
  Clear(clip, width, height, world);
  ui_.SetSoftwarePixels(SoftwarePixels());
  triangleCount_ = 0;
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  // Cameras draw under the canvases whose sorting order reaches their own canvas order.
  const std::vector<Camera*> cameras = CamerasInOrder(world);
  const std::vector<UIElement> elements = UIDrawList::Collect(world);
  const OutputMapping mapping{canvas.x, canvas.y, canvas.width / kCanvasWidth, static_cast<float>(kCanvasHeight)};
  size_t nextCamera = 0;
  for (const UIElement& element : elements) {
    // Equal orders put the camera underneath. With cameras at 0 and 10 and elements at 0, 5 and
    // 10, camera 10 waits for the third element; cameras above the last element are drawn after
    // the loop.
    while (nextCamera < cameras.size() && cameras[nextCamera]->canvasOrder <= element.sortingOrder)
      DrawCamera(world, *cameras[nextCamera++], canvas, clip);
    ui_.Draw(element, mapping, clip);
  }
  while (nextCamera < cameras.size()) DrawCamera(world, *cameras[nextCamera++], canvas, clip);
  ui_.DrawCanvasParticles(world, mapping);
  if (effects_) {
    effects_->Advance(world.time().unscaledDeltaTime);
    effects_->Draw(sdl_, clip);
  }
  SDL_RenderSetClipRect(sdl_, nullptr);
}

// The bars beside the canvas are black; a canvas that fills the output is cleared once.
void Renderer::Clear(const SDL_Rect& canvas, int outputWidth, int outputHeight, World& world) {
  const Color background = world.renderSettings().backgroundColor;
  const Uint8 r = Channel(background.r), g = Channel(background.g), b = Channel(background.b);
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);  // an opaque fill need not blend
  // The rectangle was rounded outward, so a gap of under a pixel still counts as filled: a 1081 x
  // 1920 output has the canvas at x 0.5, and its rectangle spans 0 to 1081.
  const bool fills = canvas.x <= 0 && canvas.y <= 0 && canvas.x + canvas.w >= outputWidth &&
                     canvas.y + canvas.h >= outputHeight;
  SDL_SetRenderDrawColor(sdl_, fills ? r : 0, fills ? g : 0, fills ? b : 0, 255);
  SDL_RenderClear(sdl_);
  SDL_RenderSetClipRect(sdl_, &canvas);
  if (fills) return;
  SDL_SetRenderDrawColor(sdl_, r, g, b, 255);
  SDL_RenderFillRect(sdl_, &canvas);
}

void Renderer::DrawCamera(World& world, const Camera& camera, const Viewport& canvas, const SDL_Rect& clip) {
  vertices_.clear();
  painter_.Paint(world, camera, CameraView::Of(camera, canvas), vertices_);
  triangleCount_ += vertices_.size() / 3;
  if (vertices_.empty()) return;
  if (SDL_Surface* pixels = SoftwarePixels()) {
    SDL_RenderFlush(sdl_);  // what SDL has queued lies under the world
    SoftwareRasterizer::Draw(pixels, clip, vertices_.data(), vertices_.size());
    return;
  }
  DrawGeometryInBlendRuns();
}

// Opaque triangles go to the GPU without blending, which spares it reading back every
// pixel of the ground; runs keep the painter's order.
void Renderer::DrawGeometryInBlendRuns() {
  auto opaque = [this](size_t triangle) {
    const SDL_Vertex* v = &vertices_[triangle * 3];
    return v[0].color.a == 255 && v[1].color.a == 255 && v[2].color.a == 255;
  };
  const size_t triangles = vertices_.size() / 3;
  // Each pass takes the longest run of one kind: opaque, opaque, translucent, opaque makes three
  // calls of 6, 3 and 3 vertices.
  for (size_t start = 0; start < triangles;) {
    const bool runOpaque = opaque(start);
    size_t end = start + 1;
    while (end < triangles && opaque(end) == runOpaque) ++end;
    SDL_SetRenderDrawBlendMode(sdl_, runOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(sdl_, nullptr, &vertices_[start * 3], static_cast<int>((end - start) * 3), nullptr, 0);
    start = end;
  }
  // Restores the mode Render set, since the last run may have left blending off.
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

}  // namespace trilane
