/*
 * Shows an effect and starts its particles, then leaves a coroutine to hide the object once they
 * stop.
 */
#include "gameplay/DeActiveEffDown.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Waits.h"

namespace trilane {

void DeActiveEffDown::Awake() {
  _particleSystem = GetComponent<ParticleSystem>();
  if (!_particleSystem) Log::Error("The effect '" + gameObject().name + "' has no particle system");
}

void DeActiveEffDown::PlayEff(GameObject* parentEffCurrent) {
  if (isReverToParent) gameObject().SetParent(parentEffCurrent);
  gameObject().SetActive(true);
  if (!_particleSystem) return;
  // Must precede the watcher, which hides the object as soon as isPlaying() is false.
  _particleSystem->Play();
  // A replay drops the earlier run's watcher, so only one waits to hide the object.
  StopCoroutine(_watch);
  _watch = StartCoroutine(WatchUntilStopped());
}

Routine DeActiveEffDown::WatchUntilStopped() {
  co_await While{[this] { return _particleSystem->isPlaying(); }};
  gameObject().SetActive(false);
  if (isReverToParent) gameObject().SetParent(parentRevert);
}

}  // namespace trilane
