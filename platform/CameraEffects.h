#pragma once
#include "engine/Color.h"

namespace trilane {

// Screen effects on the level camera. The game asks for one: a full-screen flash of a
// colour that fades out over `seconds` (a hit).
class CameraEffects {
 public:
  virtual ~CameraEffects() = default;
  virtual void Flash(Color color, float seconds) = 0;
};

}  // namespace trilane
