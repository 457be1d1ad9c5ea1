#pragma once

namespace trilane {

// A state-variable filter (topology-preserving form): stable while its cutoff moves every
// sample, which the plucks and basses rely on.
class Filter {
 public:
  enum class Mode { LowPass, HighPass, BandPass };

  explicit Filter(Mode mode = Mode::LowPass, double resonance = 0.0) : mode_(mode), damping_(2.0 - 1.9 * resonance) {}

  float Process(float input, double cutoffHz, double sampleRate);

 private:
  Mode mode_;
  double damping_;
  double s1_ = 0, s2_ = 0;
  double cutoff_ = -1, g_ = 0, scale_ = 1;  // coefficients, recomputed only when the cutoff moves audibly
};

}  // namespace trilane
