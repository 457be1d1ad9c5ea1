#pragma once
#include "engine/Component.h"
#include "engine/Coroutine.h"

namespace trilane {

class GameObject;
class ParticleSystem;

// A particle effect object that plays once and hides itself when its particles stop; a
// hidden effect is free for reuse.
class DeActiveEffDown : public Component {
 public:
  // When set, the effect plays under the given parent and goes back under parentRevert.
  bool isReverToParent = false;
  GameObject* parentRevert = nullptr;

  void PlayEff(GameObject* parentEffCurrent);

  [[nodiscard]] ParticleSystem* particleSystem() const { return _particleSystem; }

 protected:
  void Awake() override;

 private:
  Routine WatchUntilStopped();

  ParticleSystem* _particleSystem = nullptr;
  Coroutine _watch;
};

}  // namespace trilane
