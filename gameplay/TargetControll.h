#pragma once
#include "engine/Component.h"

namespace trilane {

// On an Archer shooting target: while the target is armed, a monster inside it is killed
// and a star pickup is shot away without award.
class TargetControll : public Component {
 protected:
  void OnTriggerEnter(TriggerVolume& other) override;
};

}  // namespace trilane
