#pragma once
#include "engine/Color.h"

namespace trilane {

// Effects drawn over the whole camera picture. The game asks for one: a short coloured
// flash when the player is hit (a red one when a heart is lost).
class CameraEffects {
 public:
  virtual ~CameraEffects() = default;
  // Covers the screen with `color` (its alpha is the flash's strength) fading out to
  // nothing over `seconds`. A new flash replaces one still fading.
  virtual void HitFlash(Color color, float seconds) = 0;
};

}  // namespace trilane
