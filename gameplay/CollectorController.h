#pragma once
#include "engine/Component.h"

namespace trilane {

// A zone behind the player that takes monsters off the lane once they got past; in Slash
// mode each one costs a heart.
class CollectorController : public Component {
 protected:
  void OnTriggerEnter(TriggerVolume& other) override;
};

}  // namespace trilane
