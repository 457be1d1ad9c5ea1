#include "backends/sdl/SdlWindow.h"

#include <string>

namespace trilane {

bool SdlWindow::DisplayAvailable() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // Without a display SDL falls back to drivers that draw nowhere: no player would see it.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const bool drawsNowhere = driver == "offscreen" || driver == "dummy" || driver == "evdev";
  if (drawsNowhere || SDL_GetNumVideoDisplays() < 1) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  return true;
}

// Whether the OpenGL the accelerated renderer just made current is Mesa's software one
// (llvmpipe, softpipe: a machine without a GPU, or a virtual display).
bool SdlWindow::DrawsOnTheProcessor() {
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString && SDL_GL_GetCurrentContext() ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  const std::string renderer(reinterpret_cast<const char*>(name));
  return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos;
}

Result<std::unique_ptr<SdlWindow>> SdlWindow::Open(const WindowOptions& options) {
  using R = Result<std::unique_ptr<SdlWindow>>;
  if (!DisplayAvailable()) return R::Failure(std::string("no display: ") + SDL_GetError());
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // The software renderer's pixels go straight to the window (X11's shared memory), not
  // through an OpenGL texture, which without a GPU costs as much as drawing them.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return R::Failure(std::string("could not open a window: ") + SDL_GetError());
  SDL_Renderer* renderer = options.software ? nullptr : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  const char* askedFor = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (renderer && DrawsOnTheProcessor() && !(askedFor && *askedFor)) {
    SDL_DestroyRenderer(renderer);  // our own rasterizer does the same work for less
    renderer = nullptr;
  }
  const bool accelerated = renderer != nullptr;
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    const std::string error = SDL_GetError();
    SDL_DestroyWindow(window);
    return R::Failure("could not draw into the window: " + error);
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, accelerated));
}

void SdlWindow::Present(const std::vector<SDL_Rect>& changed) {
  if (accelerated_) {
    Present();
    return;
  }
  SDL_RenderFlush(renderer_);  // what SDL has queued lands in the window's surface first
  SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
}

SdlWindow::~SdlWindow() {
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  KeepAwake(false);
}

int SdlWindow::RefreshRate() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
  return mode.refresh_rate;
}

void SdlWindow::GetSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void SdlWindow::KeepAwake(bool awake) {
  if (awake)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

}  // namespace trilane
