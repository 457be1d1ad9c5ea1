#include "engine/ui/InputGuard.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace trilane {

namespace {
// Frame times add up in floating point: fifteen frames of 1/60 s are the whole 0.25 s.
constexpr double kTolerance = 1e-6;
}  // namespace

void InputGuard::OnEnable() { shownAt_ = world().time().unscaledTime; }

bool InputGuard::guarding() const {
  return isActiveAndEnabled() && world().time().unscaledTime - shownAt_ + kTolerance < seconds;
}

bool InputGuard::Guards(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    for (const InputGuard* guard : o->GetComponents<InputGuard>())
      if (guard->guarding()) return true;
  return false;
}

}  // namespace trilane
