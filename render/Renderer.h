#pragma once
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "render/CameraView.h"
#include "render/UiPainter.h"
#include "render/WorldPainter.h"

namespace trilane {

class Camera;
class OffscreenTarget;
class SdlCameraEffects;
class World;

// Draws a World each frame with an SDL renderer (a window's or a software one): the
// world through its cameras, the UI canvases in sorting order, then the hit flash. The
// game's portrait screen of 1080 x 1920 logical units is fitted into the output and
// centred; the bars beside it stay black. With SDL's software renderer the world's
// triangles are filled by our own rasterizer straight into the output's pixels; an
// accelerated renderer draws them with SDL_RenderGeometry.
class Renderer {
 public:
  static constexpr int kCanvasWidth = 1080;
  static constexpr int kCanvasHeight = 1920;

  explicit Renderer(SDL_Renderer* sdl);  // not owned; a window's, or any accelerated one
  explicit Renderer(const OffscreenTarget& target);

  // The SDL render driver drawing ("software", "opengl", "opengles2", ...).
  [[nodiscard]] std::string name() const;

  void SetCameraEffects(SdlCameraEffects* effects) { effects_ = effects; }
  void Render(World& world);

  // Where the canvas lies in an output of this size: the largest 9:16 rectangle, centred.
  [[nodiscard]] static Viewport Letterbox(int outputWidth, int outputHeight);
  [[nodiscard]] size_t lastTriangleCount() const { return triangleCount_; }

 private:
  void Clear(const SDL_Rect& canvas, int outputWidth, int outputHeight, World& world);
  void DrawCamera(World& world, const Camera& camera, const Viewport& canvas, const SDL_Rect& clip);
  void DrawGeometryInBlendRuns();
  // The pixels the software renderer draws into, or null when SDL's own filler must draw.
  [[nodiscard]] SDL_Surface* SoftwarePixels() const;

  SDL_Renderer* sdl_;
  SDL_Surface* offscreenPixels_ = nullptr;
  bool software_ = false;
  SdlCameraEffects* effects_ = nullptr;
  WorldPainter painter_;
  UiPainter ui_;
  std::vector<SDL_Vertex> vertices_;
  size_t triangleCount_ = 0;
};

}  // namespace trilane
