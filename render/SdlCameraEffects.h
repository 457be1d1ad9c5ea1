#pragma once
#include <SDL2/SDL.h>

#include "platform/CameraEffects.h"

namespace trilane {

// The hit flash over the picture: the renderer advances it each frame and draws it last.
class SdlCameraEffects : public CameraEffects {
 public:
  void Flash(Color color, float seconds) override;

  void Advance(float seconds);
  // The flash's colour now; its alpha falls from the asked strength to 0.
  [[nodiscard]] Color current() const;
  void Draw(SDL_Renderer* renderer, const SDL_Rect& area) const;

 private:
  Color color_ = Color::clear();
  float duration_ = 0;
  float remaining_ = 0;
};

}  // namespace trilane
