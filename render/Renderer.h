#pragma once
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/Screen.h"
#include "engine/ui/CanvasViewport.h"
#include "render/CameraView.h"
#include "render/FrameDamage.h"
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
// accelerated renderer draws them with SDL_RenderGeometry. Into a software picture only
// what changed since the frame before is drawn again (see FrameDamage).
class Renderer {
 public:
  static constexpr int kCanvasWidth = 1080;
  static constexpr int kCanvasHeight = 1920;

  explicit Renderer(SDL_Renderer* sdl);  // not owned; a window's, or any accelerated one
  explicit Renderer(const OffscreenTarget& target);

  // The SDL render driver drawing ("software", "opengl", "opengles2", ...).
  [[nodiscard]] std::string name() const;

  void SetCameraEffects(SdlCameraEffects* effects) { effects_ = effects; }
  // False when the frame came out as the one before, and nothing was drawn.
  bool Render(World& world);
  // The next frame is drawn whole (the picture under it was lost).
  void DrawWholeNextFrame() { damage_.Forget(); }

  // Where the canvas lies in an output of this size showing `screen` (its insets are in
  // the screen's pixels, the output may have more or fewer).
  [[nodiscard]] static CanvasViewport Fit(int outputWidth, int outputHeight, const Screen& screen);
  // What the world's cameras frame in such an output, in its pixels from the top left.
  [[nodiscard]] static Viewport WorldFrame(const CanvasViewport& fit, int outputHeight);
  [[nodiscard]] size_t lastTriangleCount() const { return triangleCount_; }
  // How many pixels the last frame drew again (all of them for a whole frame, 0 for one
  // that came out as the frame before).
  [[nodiscard]] long lastDrawnPixels() const { return drawnPixels_; }
  // Where the last frame drew, in output pixels: all of the output for a whole frame.
  [[nodiscard]] const std::vector<SDL_Rect>& lastDrawnRects() const { return drawnRects_; }

 private:
  void LayOut(World& world, const std::vector<Camera*>& cameras, const std::vector<UIElement>& elements,
              const Viewport& frame, const SDL_Rect& clip, const OutputMapping& mapping);
  void Clear(const Damage* damage);
  void DrawCamera(size_t camera, const SDL_Rect& clip, const Damage* damage);
  void DrawGeometryInBlendRuns(const std::vector<SDL_Vertex>& vertices);
  // The pixels the software renderer draws into, or null when SDL's own filler must draw.
  [[nodiscard]] SDL_Surface* SoftwarePixels() const;

  SDL_Renderer* sdl_;
  SDL_Surface* offscreenPixels_ = nullptr;
  bool software_ = false;
  SdlCameraEffects* effects_ = nullptr;
  WorldPainter painter_;
  UiPainter ui_;
  FrameLayout frame_;
  FrameDamage damage_;
  std::vector<bool> redraw_;
  size_t triangleCount_ = 0;
  long drawnPixels_ = 0;
  std::vector<SDL_Rect> drawnRects_;
};

}  // namespace trilane
