#pragma once
#include "engine/Component.h"

namespace trilane {

// The full-screen panel that waits for the tap that starts (or resumes) play; the first
// tap of an install opens the HUD intro instead.
class TapPanel : public Component {
 public:
  void Tap();
};

}  // namespace trilane
