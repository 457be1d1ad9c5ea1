/*
 * Passes a component's requests on to its object and to the World that object lives in. Routines
 * are started and stopped with the component itself as owner, so the calls here need an attached
 * component, except SetEnabled and isActiveAndEnabled, which check for one.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace trilane {

Transform& Component::transform() const { return gameObject_->transform(); }

World& Component::world() const { return gameObject_->world(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before attachment there is no World to tell, so only the flag changes.
  if (gameObject_) world().RefreshEnabled(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

Coroutine Component::StartCoroutine(Routine routine) {
  if (!gameObject_->activeInHierarchy()) {
    Log::Warning("A routine could not be started because the object '" + gameObject_->name + "' is inactive");
    return {};
  }
  return world().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(Coroutine handle) { world().routines().Stop(handle, this); }

void Component::StopAllCoroutines() { world().routines().StopAll(this); }

}  // namespace trilane
