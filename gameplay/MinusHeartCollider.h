#pragma once
#include "engine/Component.h"

namespace trilane {

// A zone that costs a heart for every monster entering it; the monster runs on.
class MinusHeartCollider : public Component {
 protected:
  void OnTriggerEnter(TriggerVolume& other) override;
};

}  // namespace trilane
