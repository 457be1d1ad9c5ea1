#pragma once
#include "engine/Component.h"

namespace trilane {

class GameObject;

// Fades and gates a whole UI subtree: alpha multiplies down the tree (two groups at 0.5
// give 0.25), interactable false turns off every button and field below, and
// blocksRaycasts false lets pointer hits pass through the subtree as if it were not there.
// A disabled group has no effect.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Whether the groups at and above `object` let its widgets react to the player.
  [[nodiscard]] static bool AllowsInteraction(const GameObject& object);
};

}  // namespace trilane
