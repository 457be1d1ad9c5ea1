/*
 * Advances a clock each frame while playing and ends a burst once it reaches its duration.
 */
#include "engine/ParticleSystem.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace trilane {

void ParticleSystem::Play() {
  playing_ = true;
  time_ = 0;
}

void ParticleSystem::Stop() {
  playing_ = false;
  time_ = 0;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::Update() {
  if (!playing_) return;
  time_ += world().time().deltaTime;
  // Looping effects always leave here, so hideWhenDone acts only on bursts.
  if (loop || time_ < duration) return;
  Stop();
  if (hideWhenDone) gameObject().SetActive(false);
}

}  // namespace trilane
