#pragma once
#include "engine/Component.h"

namespace trilane {

// A star pickup on the lane ("Star" tag); in Archer mode it runs at the player like a
// monster.
class StarControllerPiece : public Component {
 public:
  float timeMusic = 0;

  void SetUpStar(float time) { timeMusic = time; }

 protected:
  void FixedUpdate() override;
};

}  // namespace trilane
