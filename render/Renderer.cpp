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

// Pixels of the screen to pixels of an output that may be larger (a high-density window)
// or smaller (a reduced picture), along one axis.
int ToOutput(int screenPixels, int outputSide, int screenSide) {
  if (screenSide <= 0) return screenPixels;
  return static_cast<int>(std::lround(static_cast<double>(screenPixels) * outputSide / screenSide));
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

CanvasViewport Renderer::Fit(int outputWidth, int outputHeight, const Screen& screen) {
  const SafeAreaInsets& s = screen.safeArea;
  const SafeAreaInsets insets{ToOutput(s.top, outputHeight, screen.height), ToOutput(s.right, outputWidth, screen.width),
                              ToOutput(s.bottom, outputHeight, screen.height), ToOutput(s.left, outputWidth, screen.width)};
  return CanvasViewport({static_cast<float>(std::max(outputWidth, 1)), static_cast<float>(std::max(outputHeight, 1))},
                        {kCanvasWidth, kCanvasHeight}, insets);
}

Viewport Renderer::WorldFrame(const CanvasViewport& fit, int outputHeight) {
  const Rect r = fit.referenceRect();
  return {r.x, static_cast<float>(outputHeight) - r.y - r.height, r.width, r.height};
}

bool Renderer::Render(World& world) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(sdl_, &width, &height);
  const CanvasViewport fit = Fit(width, height, world.screen());
  const Viewport frame = WorldFrame(fit, height);
  const SDL_Rect clip{0, 0, width, height};
  SDL_Surface* pixels = SoftwarePixels();
  ui_.SetSoftwarePixels(pixels);
  // Cameras draw under the canvases whose sorting order reaches their own canvas order.
  const std::vector<Camera*> cameras = CamerasInOrder(world);
  const std::vector<UIElement> elements = UIDrawList::Collect(world);
  const Rect column = fit.screenRect();
  const OutputMapping mapping{column.x, static_cast<float>(height) - column.y - column.height, fit.scale(),
                              fit.size().y};
  frame_.pixels = pixels;
  frame_.width = width;
  frame_.height = height;
  frame_.background = world.renderSettings().backgroundColor;
  frame_.drawsEverything = !pixels || (effects_ && effects_->current().a > 0);
  LayOut(world, cameras, elements, frame, clip, mapping);
  const Damage& damage = damage_.Find(frame_, redraw_);
  drawnPixels_ = damage.Pixels();
  if (damage.Empty()) {
    drawnRects_.clear();
    damage_.Keep(frame_);
    return false;
  }
  const Damage* only = damage_.whole() ? nullptr : &damage;
  drawnRects_ = only ? damage.Rects() : std::vector<SDL_Rect>{{0, 0, width, height}};
  Clear(only);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  size_t nextCamera = 0;
  for (size_t i = 0; i < elements.size(); ++i) {
    while (nextCamera < cameras.size() && cameras[nextCamera]->canvasOrder <= elements[i].sortingOrder)
      DrawCamera(nextCamera++, clip, only);
    if (redraw_[i]) ui_.Draw(elements[i], mapping, clip, only);
  }
  while (nextCamera < cameras.size()) DrawCamera(nextCamera++, clip, only);
  ui_.DrawCanvasParticles(frame_.canvasParticles);
  if (effects_) {
    effects_->Advance(world.time().unscaledDeltaTime);
    effects_->Draw(sdl_, clip);
  }
  SDL_RenderSetClipRect(sdl_, nullptr);
  damage_.Keep(frame_);
  return true;
}

// The world's triangles of every camera and the look of every UI element, before anything
// is drawn: what changed decides what is drawn.
void Renderer::LayOut(World& world, const std::vector<Camera*>& cameras, const std::vector<UIElement>& elements,
                      const Viewport& frame, const SDL_Rect& clip, const OutputMapping& mapping) {
  frame_.cameras.assign(cameras.begin(), cameras.end());
  frame_.triangles.resize(cameras.size());
  triangleCount_ = 0;
  const Viewport output{static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w),
                        static_cast<float>(clip.h)};
  for (size_t c = 0; c < cameras.size(); ++c) {
    frame_.triangles[c].clear();
    painter_.Paint(world, *cameras[c], CameraView::Of(*cameras[c], frame, output), frame_.triangles[c]);
    triangleCount_ += frame_.triangles[c].size() / 3;
  }
  UiPainter::LayOutCanvasParticles(world, mapping, frame_.canvasParticles);
  std::vector<UiLook> previous = std::move(frame_.looks);  // the frame before last's, as a start
  frame_.looks.clear();
  frame_.looks.reserve(elements.size());
  for (size_t i = 0; i < elements.size(); ++i)
    frame_.looks.push_back(ui_.Look(elements[i], mapping, clip, i < previous.size() ? &previous[i] : nullptr));
}

// The sky's colour fills the whole output: no bars, whatever its shape. Only the damage is
// cleared when the rest of the picture stays.
void Renderer::Clear(const Damage* damage) {
  const Color background = frame_.background;
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);  // an opaque fill need not blend
  SDL_SetRenderDrawColor(sdl_, Channel(background.r), Channel(background.g), Channel(background.b), 255);
  if (damage) {
    for (const SDL_Rect& dirty : damage->Rects()) SDL_RenderFillRect(sdl_, &dirty);
    return;
  }
  SDL_RenderClear(sdl_);
}

void Renderer::DrawCamera(size_t camera, const SDL_Rect& clip, const Damage* damage) {
  const std::vector<SDL_Vertex>& vertices = frame_.triangles[camera];
  if (vertices.empty()) return;
  if (frame_.pixels) {
    SDL_RenderFlush(sdl_);  // what SDL has queued lies under the world
    SoftwareRasterizer::Draw(SoftwarePixels(), clip, vertices.data(), vertices.size(), damage);
    return;
  }
  DrawGeometryInBlendRuns(vertices);
}

// Opaque triangles go to the GPU without blending, which spares it reading back every
// pixel of the ground; runs keep the painter's order.
void Renderer::DrawGeometryInBlendRuns(const std::vector<SDL_Vertex>& vertices) {
  auto opaque = [&vertices](size_t triangle) {
    const SDL_Vertex* v = &vertices[triangle * 3];
    return v[0].color.a == 255 && v[1].color.a == 255 && v[2].color.a == 255;
  };
  const size_t triangles = vertices.size() / 3;
  for (size_t start = 0; start < triangles;) {
    const bool runOpaque = opaque(start);
    size_t end = start + 1;
    while (end < triangles && opaque(end) == runOpaque) ++end;
    SDL_SetRenderDrawBlendMode(sdl_, runOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(sdl_, nullptr, &vertices[start * 3], static_cast<int>((end - start) * 3), nullptr, 0);
    start = end;
  }
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

}  // namespace trilane
