/*
 * Climbs from an object to its root and refuses interaction at the first enabled group that is not
 * interactable.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

namespace trilane {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    for (const CanvasGroup* group : o->GetComponents<CanvasGroup>())
      if (group->enabled() && !group->interactable) return false;
  return true;
}

}  // namespace trilane
