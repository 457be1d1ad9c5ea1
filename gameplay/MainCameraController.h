#pragma once
#include "engine/Component.h"

namespace trilane {

// Keeps the camera at a fixed distance behind the player along the lane until the level
// is complete.
class MainCameraController : public Component {
 public:
  inline static MainCameraController* instance = nullptr;

  float offsetZ = 0;

 protected:
  void Awake() override { instance = this; }
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace trilane
