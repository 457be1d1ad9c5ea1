#pragma once
#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Result.h"

namespace trilane {

struct WindowOptions {
  int width = 540;
  int height = 960;
  bool software = false;  // skip the hardware renderer even when there is one
  std::string title = "Trilane";
};

// The game's window and its renderer: hardware-accelerated when the machine has it, the
// software renderer otherwise (also when the only OpenGL is Mesa's software one, unless
// SDL_RENDER_DRIVER asks for it), never tied to vertical sync (the frame pacer keeps time).
class SdlWindow {
 public:
  // Whether a display can be opened at all (a desktop session or a virtual one).
  [[nodiscard]] static bool DisplayAvailable();
  [[nodiscard]] static Result<std::unique_ptr<SdlWindow>> Open(const WindowOptions& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  [[nodiscard]] SDL_Window* window() const { return window_; }
  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
  [[nodiscard]] bool accelerated() const { return accelerated_; }
  // The refresh rate of the display the window is on, in Hz; 60 when the display does not say.
  [[nodiscard]] int RefreshRate() const;
  // Window size in pixels, as pointer positions are measured.
  void GetSize(int& width, int& height) const;
  // Keeps the display from dimming or sleeping (true) or lets it (false).
  static void KeepAwake(bool awake);
  void Present() { SDL_RenderPresent(renderer_); }
  // Shows only these parts of a software renderer's picture (the rest is as last shown);
  // an accelerated renderer presents its whole picture.
  void Present(const std::vector<SDL_Rect>& changed);

 private:
  [[nodiscard]] static bool DrawsOnTheProcessor();
  SdlWindow(SDL_Window* window, SDL_Renderer* renderer, bool accelerated)
      : window_(window), renderer_(renderer), accelerated_(accelerated) {}

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool accelerated_;
};

}  // namespace trilane
