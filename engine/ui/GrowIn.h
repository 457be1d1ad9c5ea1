#pragma once
#include "engine/Component.h"

namespace trilane {

// A panel's card that grows into place each time the panel opens: a quick, slightly
// springy scale from `fromScale` to full size over `seconds` of frame time (unscaled, as
// panels open over a paused level too). It ends well within the moment the panel ignores
// presses (InputGuard), so a tap never meets a button on the move.
class GrowIn : public Component {
 public:
  float fromScale = 0.85f;
  float seconds = 0.18f;

 protected:
  void OnEnable() override;
};

}  // namespace trilane
