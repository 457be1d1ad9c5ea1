#pragma once
#include <string>
#include <vector>

#include "tools/trilane-content/Score.h"

namespace trilane {

// The game's ten interface sounds and the two weapons' sounds (the runner's sword, the
// archer's bow), written as tiny scores for the same synthesizer the songs use, so they
// sit in the same world of sound.
class SoundEffects {
 public:
  struct Effect {
    std::string name;  // the packaged file's base name
    Score score;
  };

  [[nodiscard]] static std::vector<Effect> All();
};

}  // namespace trilane
