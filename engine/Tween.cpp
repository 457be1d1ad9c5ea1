/*
 * Records separately whether a target was given, because an empty life token reads as expired just
 * like a dead target's.
 */
#include "engine/Tween.h"

#include "engine/Object.h"

namespace trilane {

Tween::Tween(const Object* target, float duration, Starter starter, int64_t createdInFrame)
    : target_(target),
      life_(target ? target->LifeToken() : std::weak_ptr<const void>()),
      hasTarget_(target != nullptr),
      duration_(duration),
      starter_(std::move(starter)),
      createdInFrame_(createdInFrame) {}

}  // namespace trilane
