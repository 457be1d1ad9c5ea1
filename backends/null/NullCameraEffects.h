#pragma once
#include "platform/CameraEffects.h"

namespace trilane {

// A screen that shows no flashes.
class NullCameraEffects final : public CameraEffects {
 public:
  void Flash(Color, float) override {}
};

}  // namespace trilane
