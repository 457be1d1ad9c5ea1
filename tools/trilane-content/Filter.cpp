/*
 * Filters one sample at a time with two integrators whose state carries over between calls, so
 * each signal needs its own Filter and its samples in order.
 */
#include "tools/trilane-content/Filter.h"

#include <algorithm>
#include <cmath>

namespace trilane {

float Filter::Process(float input, double cutoffHz, double sampleRate) {
  // Stays below half the sample rate, where the tangent would blow up.
  const double cutoff = std::clamp(cutoffHz, 10.0, sampleRate * 0.45);
  // Recomputes the coefficients only when the cutoff moves by more than 0.2%, sparing a tangent
  // per sample.
  if (std::abs(cutoff - cutoff_) > cutoff_ * 0.002) {
    cutoff_ = cutoff;
    g_ = std::tan(3.141592653589793 * cutoff / sampleRate);
    scale_ = 1.0 / (1.0 + damping_ * g_ + g_ * g_);
  }
  const double g = g_;
  const double high = (input - (damping_ + g) * s1_ - s2_) * scale_;
  const double band = g * high + s1_;
  s1_ = g * high + band;
  const double low = g * band + s2_;
  s2_ = g * band + low;
  switch (mode_) {
    case Mode::HighPass: return static_cast<float>(high);
    case Mode::BandPass: return static_cast<float>(band);
    case Mode::LowPass:
    default: return static_cast<float>(low);
  }
}

}  // namespace trilane
