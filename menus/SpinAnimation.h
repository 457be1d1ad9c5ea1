#pragma once
#include "engine/Component.h"

namespace trilane {

// Turns its object round its own centre while it plays: the selected song's disc.
class SpinAnimation : public Component {
 public:
  float degreesPerSecond = 120;

  void Play() { _isPlaying = true; }
  // Stops and stands the object upright again.
  void Stop();
  [[nodiscard]] bool isPlaying() const { return _isPlaying; }

 protected:
  void Update() override;

 private:
  bool _isPlaying = false;
  float _angle = 0;
};

}  // namespace trilane
