#pragma once
#include <SDL2/SDL.h>

#include <vector>

#include "render/CameraView.h"
#include "render/UiPainter.h"
#include "render/WorldPainter.h"

namespace trilane {

class Camera;
class SdlCameraEffects;
class World;

// Draws a World each frame with an SDL renderer (a window's or a software one): the
// world through its cameras, the UI canvases in sorting order, then the hit flash. The
// game's portrait screen of 1080 x 1920 logical units is fitted into the output and
// centred; the bars beside it stay black.
class Renderer {
 public:
  static constexpr int kCanvasWidth = 1080;
  static constexpr int kCanvasHeight = 1920;

  explicit Renderer(SDL_Renderer* sdl);  // not owned

  void SetCameraEffects(SdlCameraEffects* effects) { effects_ = effects; }
  void Render(World& world);

  // Where the canvas lies in an output of this size: the largest 9:16 rectangle, centred.
  [[nodiscard]] static Viewport Letterbox(int outputWidth, int outputHeight);
  [[nodiscard]] size_t lastTriangleCount() const { return triangleCount_; }

 private:
  void Clear(const Viewport& canvas, World& world);
  void DrawCamera(World& world, const Camera& camera, const Viewport& canvas);

  SDL_Renderer* sdl_;
  SdlCameraEffects* effects_ = nullptr;
  WorldPainter painter_;
  UiPainter ui_;
  std::vector<SDL_Vertex> vertices_;
  size_t triangleCount_ = 0;
};

}  // namespace trilane
