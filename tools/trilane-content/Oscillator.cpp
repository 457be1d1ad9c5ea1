/*
 * Generates saw, square and sine samples from one running phase kept in [0, 1). Each call advances
 * the phase first and then reads the waveform there, so the shapes share the phase, and Blep
 * rounds off the jumps of saw and square.
 */
#include "tools/trilane-content/Oscillator.h"

#include <array>
#include <cmath>

namespace trilane {

// Correction within one sample of a jump, zero elsewhere. At t = 0 it is -1, so Saw gives -1 + 1 =
// 0, the middle of its jump from 1 to -1.
double Oscillator::Blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

void Oscillator::Advance(double increment) {
  phase_ += increment;
  phase_ -= std::floor(phase_);
}

float Oscillator::Saw(double increment) {
  Advance(increment);
  return static_cast<float>(2.0 * phase_ - 1.0 - Blep(phase_, increment));
}

float Oscillator::Square(double increment, double width) {
  Advance(increment);
  double value = phase_ < width ? 1.0 : -1.0;
  value += Blep(phase_, increment);
  // Shifts the phase so that the falling edge at width sits at 0, where Blep expects a jump.
  double falling = phase_ - width;
  falling -= std::floor(falling);
  value -= Blep(falling, increment);
  return static_cast<float>(value);
}

float Oscillator::Sine(double increment) {
  Advance(increment);
  return SineOfCycles(phase_);
}

float Oscillator::SineOfCycles(double x) {
  constexpr int kSize = 4096;
  // The extra last entry lets index + 1 be read when index is 4095.
  static const std::array<float, kSize + 1> table = [] {
    std::array<float, kSize + 1> t{};
    for (int i = 0; i <= kSize; ++i) t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(6.283185307179586 * i / kSize));
    return t;
  }();
  const double position = (x - std::floor(x)) * kSize;
  const auto index = static_cast<std::size_t>(position);
  const auto fraction = static_cast<float>(position - static_cast<double>(index));
  return table[index] + (table[index + 1] - table[index]) * fraction;
}

}  // namespace trilane
