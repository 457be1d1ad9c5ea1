#pragma once
#include <vector>

#include "engine/Component.h"

namespace trilane {

class GameObject;

// Shows the Archer scene's ground for the level's theme.
class ControllGroundArcher : public Component {
 public:
  // One ground per theme, index = theme - 1; all hidden in the scene.
  std::vector<GameObject*> views;

 protected:
  void Awake() override;
};

}  // namespace trilane
