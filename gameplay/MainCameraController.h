#pragma once
#include "engine/Component.h"

namespace trilane {

// Keeps the camera at a fixed distance behind the player along the lane until the level
// is complete; it follows once the frame has moved the player, so the runner holds still
// on the screen.
class MainCameraController : public Component {
 public:
  inline static MainCameraController* instance = nullptr;

  float offsetZ = 0;

 protected:
  void Awake() override { instance = this; }
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace trilane
