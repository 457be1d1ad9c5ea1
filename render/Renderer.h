#pragma once
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/Screen.h"
#include "engine/ui/CanvasViewport.h"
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
// world fills the whole output: its cameras frame the game's portrait screen of 1080 x
// 1920 logical units where it stands at the foot of the canvas column, and a taller,
// wider or landscape output shows more of the world around it. The UI is drawn in its
// column (see CanvasViewport), the screen's safe-area insets scaled to the output. With
// SDL's software renderer the world's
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

  // Where the canvas lies in an output of this size showing `screen` (its insets are in
  // the screen's pixels, the output may have more or fewer).
  [[nodiscard]] static CanvasViewport Fit(int outputWidth, int outputHeight, const Screen& screen);
  // What the world's cameras frame in such an output, in its pixels from the top left.
  [[nodiscard]] static Viewport WorldFrame(const CanvasViewport& fit, int outputHeight);
  [[nodiscard]] size_t lastTriangleCount() const { return triangleCount_; }

 private:
  void Clear(World& world);
  void DrawCamera(World& world, const Camera& camera, const Viewport& frame, const SDL_Rect& clip);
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
