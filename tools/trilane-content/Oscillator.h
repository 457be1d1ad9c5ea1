#pragma once

namespace trilane {

// Band-limited (polyBLEP) saw and square, and a sine, driven by a running phase in cycles.
class Oscillator {
 public:
  explicit Oscillator(double phase = 0) : phase_(phase) {}

  // Advances by `increment` cycles (frequency / sample rate) and returns the new sample.
  float Saw(double increment);
  float Square(double increment, double width = 0.5);
  float Sine(double increment);
  [[nodiscard]] double Phase() const { return phase_; }
  // sin(2 pi x) from a table: far cheaper than std::sin and accurate to -130 dB.
  [[nodiscard]] static float SineOfCycles(double x);

 private:
  static double Blep(double t, double dt);
  void Advance(double increment);
  double phase_;
};

}  // namespace trilane
