/*
 * Keeps a single flash as a colour, a length and the time left, and covers an area with that
 * colour while it fades linearly.
 */
#include "render/SdlCameraEffects.h"

#include <algorithm>

namespace trilane {

// A new flash replaces a running one.
void SdlCameraEffects::Flash(Color color, float seconds) {
  color_ = color;
  duration_ = std::max(seconds, 0.0f);
  remaining_ = duration_;
}

void SdlCameraEffects::Advance(float seconds) { remaining_ = std::max(0.0f, remaining_ - seconds); }

Color SdlCameraEffects::current() const {
  // The guard also keeps the division off zero. Alpha 0.8 over 0.5 seconds gives 0.16 with 0.1
  // left.
  if (remaining_ <= 0 || duration_ <= 0) return Color::clear();
  return {color_.r, color_.g, color_.b, color_.a * remaining_ / duration_};
}

void SdlCameraEffects::Draw(SDL_Renderer* renderer, const SDL_Rect& area) const {
  const Color c = current();
  if (c.a <= 0) return;
  auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255); };
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, channel(c.r), channel(c.g), channel(c.b), channel(c.a));
  SDL_RenderFillRect(renderer, &area);
}

}  // namespace trilane
