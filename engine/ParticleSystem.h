#pragma once
#include <string>
#include <utility>

#include "engine/Color.h"
#include "engine/Component.h"

namespace trilane {

// A particle effect as state: whether it plays and for how long it has played. A burst
// plays for `duration` seconds of scaled time and stops by itself; a looping one plays
// until stopped. Hiding the object stops it. Renderers draw the particles from `kind`,
// `color` and `time()`.
class ParticleSystem : public Component {
 public:
  ParticleSystem() = default;
  ParticleSystem(std::string kind_, Color color_, float duration_)
      : kind(std::move(kind_)), color(color_), duration(duration_) {}

  std::string kind;
  Color color;
  float duration = 1;
  bool loop = false;
  bool playOnAwake = false;   // plays each time its object is shown
  bool hideWhenDone = false;  // hides its object when a burst ends

  // Starts again from the beginning, also while playing.
  void Play();
  void Stop();
  [[nodiscard]] bool isPlaying() const { return playing_; }
  [[nodiscard]] float time() const { return time_; }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override { Stop(); }

 private:
  bool playing_ = false;
  float time_ = 0;
};

}  // namespace trilane
