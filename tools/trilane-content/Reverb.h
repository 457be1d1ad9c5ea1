#pragma once
#include <vector>

#include "tools/trilane-content/StereoBuffer.h"

namespace trilane {

// A room: eight damped feedback combs into four allpasses per side, the right side's
// delays a little longer for width. Returns only the wet signal.
class Reverb {
 public:
  Reverb(double sampleRate, double roomSize, double damping);

  [[nodiscard]] StereoBuffer Process(const StereoBuffer& input);

 private:
  struct Comb {
    std::vector<float> buffer;
    std::size_t index = 0;
    float store = 0;
    float Process(float input, float feedback, float damp);
  };
  struct Allpass {
    std::vector<float> buffer;
    std::size_t index = 0;
    float Process(float input);
  };
  struct Side {
    std::vector<Comb> combs;
    std::vector<Allpass> allpasses;
    float Process(float input, float feedback, float damp);
  };

  Side left_, right_;
  float feedback_;
  float damp_;
};

}  // namespace trilane
