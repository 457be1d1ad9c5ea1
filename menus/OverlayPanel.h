#pragma once
#include "engine/Component.h"

namespace trilane {

// The full-screen cover put up while a rewarded video is requested; its callers show and
// hide its object. It takes every tap while shown.
class OverlayPanel : public Component {
 public:
  // The cover of the current scene, or null when the scene has none.
  inline static OverlayPanel* instance = nullptr;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace trilane
