/*
 * Advances a z rotation by frame time while playing; stopping zeroes it.
 */
#include "menus/SpinAnimation.h"

#include <cmath>

#include "engine/Transform.h"
#include "engine/World.h"

namespace trilane {

void SpinAnimation::Stop() {
  _isPlaying = false;
  _angle = 0;
  transform().SetLocalEulerAngles({0, 0, 0});
}

void SpinAnimation::Update() {
  if (!_isPlaying) return;
  // fmod keeps the sign: -350 less 20 gives -370, stored as -10, so the angle stays bounded.
  _angle = std::fmod(_angle - degreesPerSecond * world().time().deltaTime, 360.0f);  // clockwise, as a record turns
  transform().SetLocalEulerAngles({0, 0, _angle});
}

}  // namespace trilane
