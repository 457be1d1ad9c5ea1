#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace trilane {

// The full-screen cover put up while a rewarded video is asked for. Stand-in until the
// dialog panels land: the same interface (instance, hidden when it wakes); take theirs.
class OverlayPanel : public Component {
 public:
  inline static OverlayPanel* instance = nullptr;

 protected:
  void Awake() override {
    instance = this;
    gameObject().SetActive(false);
  }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace trilane
