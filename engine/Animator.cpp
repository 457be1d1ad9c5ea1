/*
 * Tracks the current state's name, its running time scaled by speed, and named flags.
 */
#include "engine/Animator.h"

#include "engine/World.h"

namespace trilane {

void Animator::Play(const std::string& state, bool restart) {
  if (state == currentState_ && !restart) return;
  currentState_ = state;
  stateTime_ = 0;
}

bool Animator::GetBool(const std::string& name) const {
  const auto it = bools_.find(name);
  // Looks up without inserting, so a query adds no entry.
  return it != bools_.end() && it->second;
}

void Animator::Update() { stateTime_ += world().time().deltaTime * speed; }

}  // namespace trilane
