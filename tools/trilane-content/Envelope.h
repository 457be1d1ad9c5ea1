#pragma once
#include <cmath>

namespace trilane {

// Attack-decay-sustain-release in seconds. Decay and release are exponential time
// constants; the note is held for `gate` seconds.
struct Envelope {
  double attack = 0.005;
  double decay = 0.2;
  double sustain = 0.7;
  double release = 0.08;

  [[nodiscard]] double Level(double t, double gate) const {
    if (t >= gate) return Held(gate) * std::exp(-(t - gate) / release);
    return Held(t);
  }
  // Seconds after the gate until the note is inaudible.
  [[nodiscard]] double Tail() const { return release * 5.0; }

 private:
  [[nodiscard]] double Held(double t) const {
    if (t < attack) return t / attack;
    return sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
  }
};

}  // namespace trilane
