#pragma once
#include "engine/Component.h"

namespace trilane {

class Transform;

// One monster on the lane: the note time it was placed for and, in Archer mode, its run
// towards the player. Its object carries the "Enemy" tag and a trigger volume.
class MonsterController : public Component {
 public:
  float timeMusic = 0;

  void SetUpMonster(float time) { timeMusic = time; }

  // Archer mode while the level plays: the thing runs at the player (-z) at lane speed.
  // Monsters and star pickups move this way.
  static void RunAtPlayer(Transform& transform, float stepSeconds);

 protected:
  void FixedUpdate() override;
};

}  // namespace trilane
