/*
 * Synthesizes the drums frame by frame: noise, sines or square partials are shaped by exponential
 * decays in seconds, then added through the Target. Each voice runs for a fixed time and ignores
 * the note's duration and velocity, because DrumHit caches the result and Render applies the level
 * later. What sets two hits of one drum apart is the noise seed from SeedOf and, for toms, the
 * pitch. Filters and phases start afresh in each call, so nothing carries over from one hit to the
 * next.
 */
#include <cmath>

#include "tools/trilane-content/Filter.h"
#include "tools/trilane-content/Oscillator.h"
#include "tools/trilane-content/Synthesizer.h"

namespace trilane {

namespace {
constexpr double kTwoPi = 6.283185307179586;
// Inharmonic square partials of a metallic cymbal, in hertz.
constexpr double kMetal[] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
}  // namespace

void Synthesizer::Kick(const NoteEvent& n, const Target& t) const {
  Noise noise(SeedOf(n));
  Filter click(Filter::Mode::HighPass);
  double phase = 0;
  const std::size_t count = Samples(1.5);
  for (std::size_t i = 0; i < count; ++i) {
    const double s = static_cast<double>(i) / rate_;
    // The pitch drops from 161 Hz towards 46 Hz and has reached about 88 Hz after 32 ms.
    const double frequency = 46.0 + 115.0 * std::exp(-s / 0.032);
    // With a moving frequency the phase has to be summed step by step; frequency times s would
    // bend the pitch wrongly.
    phase += frequency / rate_;
    const double attack = std::min(1.0, s / 0.001);
    const double body = Oscillator::SineOfCycles(phase) * std::exp(-s / 0.3) * attack;
    const double snap = click.Process(noise.Next(), 2500, rate_) * std::exp(-s / 0.005) * 0.6;
    // Dividing by tanh(1.6) brings an input of 1 back to 1; louder peaks level off near 1.085.
    const float v = static_cast<float>(std::tanh(1.6 * (body + snap)) / std::tanh(1.6));
    t.Add(i, v, v);
  }
}

void Synthesizer::Snare(const NoteEvent& n, const Target& t) const {
  Noise noise(SeedOf(n));
  Filter high(Filter::Mode::HighPass), body(Filter::Mode::LowPass);
  const std::size_t count = Samples(0.8);
  for (std::size_t i = 0; i < count; ++i) {
    const double s = static_cast<double>(i) / rate_;
    const double tone = (0.6 * Oscillator::SineOfCycles(185 * s) + 0.3 * Oscillator::SineOfCycles(330 * s)) * std::exp(-s / 0.05);
    // High-pass then low-pass leaves a noise band of roughly 1.8 to 12 kHz, which outlasts the 50
    // ms tone.
    const double rattle = body.Process(high.Process(noise.Next(), 1800, rate_), 12000, rate_) * std::exp(-s / 0.12);
    const double attack = std::min(1.0, s / 0.0008);
    const float v = static_cast<float>(std::tanh(1.3 * (0.6 * tone + 1.1 * rattle) * attack));
    t.Add(i, v, v);
  }
}

void Synthesizer::Clap(const NoteEvent& n, const Target& t) const {
  Noise noise(SeedOf(n));
  Filter band(Filter::Mode::BandPass, 0.35);
  const std::size_t count = Samples(0.75);
  for (std::size_t i = 0; i < count; ++i) {
    const double s = static_cast<double>(i) / rate_;
    double envelope = 0;
    // The bursts start at 0, 9 and 18 ms. With a 3.5 ms time constant, about 8% of one is left
    // when the next begins, so they stay distinct.
    for (int k = 0; k < 3; ++k)  // three hands a hair apart
      if (s >= k * 0.009) envelope += std::exp(-(s - k * 0.009) / 0.0035);
    if (s >= 0.027) envelope += 0.85 * std::exp(-(s - 0.027) / 0.13);
    const float v = static_cast<float>(band.Process(noise.Next(), 1150, rate_) * envelope * 2.2);
    t.Add(i, v * 0.95f, v * 1.05f);
  }
}

void Synthesizer::Hat(const NoteEvent& n, const Target& t, double decay, double seconds) const {
  Noise noise(SeedOf(n));
  Oscillator partials[6];
  Filter high(Filter::Mode::HighPass, 0.2);
  const std::size_t count = Samples(seconds);
  const Pan pan(0.3f);
  for (std::size_t i = 0; i < count; ++i) {
    const double s = static_cast<double>(i) / rate_;
    double metal = 0;
    // Raised by 1.9, the partials lie between about 390 and 1520 Hz, well below the 7200 Hz
    // high-pass, so mainly their upper harmonics come through.
    for (int k = 0; k < 6; ++k) metal += partials[k].Square(kMetal[k] * 1.9 / rate_);
    const double raw = metal / 6.0 * 0.6 + noise.Next() * 0.5;
    const double attack = std::min(1.0, s / 0.0005);
    const float v = static_cast<float>(high.Process(static_cast<float>(raw), 7200, rate_) * std::exp(-s / decay) * attack);
    t.Add(i, v * pan.left, v * pan.right);
  }
}

void Synthesizer::Shaker(const NoteEvent& n, const Target& t) const {
  Noise noise(SeedOf(n));
  Filter band(Filter::Mode::BandPass, 0.25);
  const std::size_t count = Samples(0.25);
  const Pan pan(-0.45f);
  for (std::size_t i = 0; i < count; ++i) {
    const double s = static_cast<double>(i) / rate_;
    const double envelope = std::min(1.0, s / 0.006) * std::exp(-s / 0.035);
    const float v = static_cast<float>(band.Process(noise.Next(), 6500, rate_) * envelope * 1.4);
    t.Add(i, v * pan.left, v * pan.right);
  }
}

void Synthesizer::Crash(const NoteEvent& n, const Target& t) const {
  // Different seeds keep the noise of the two sides unrelated, which spreads the crash wide, while
  // the metal part is shared and stays in the middle.
  Noise left(SeedOf(n)), right(SeedOf(n) + 1);
  Oscillator partials[6];
  Filter highLeft(Filter::Mode::HighPass, 0.1), highRight(Filter::Mode::HighPass, 0.1);
  const std::size_t count = Samples(4.5);
  for (std::size_t i = 0; i < count; ++i) {
    const double s = static_cast<double>(i) / rate_;
    double metal = 0;
    for (int k = 0; k < 6; ++k) metal += partials[k].Square(kMetal[k] * 3.3 / rate_);
    metal /= 6.0;
    const double envelope = std::min(1.0, s / 0.001) * (0.75 * std::exp(-s / 0.9) + 0.25 * std::exp(-s / 0.08));
    const float l = static_cast<float>(highLeft.Process(static_cast<float>(left.Next() * 0.6 + metal * 0.4), 4800, rate_) * envelope);
    const float r = static_cast<float>(highRight.Process(static_cast<float>(right.Next() * 0.6 + metal * 0.4), 4800, rate_) * envelope);
    t.Add(i, l, r);
  }
}

void Synthesizer::Tom(const NoteEvent& n, const Target& t) const {
  Noise noise(SeedOf(n));
  // Half the frequency puts the drum an octave below its written pitch: 45 gives 55 Hz, and the
  // sweep starts it at 88 Hz.
  const double base = Frequency(n.pitch) * 0.5;
  // Pitch 45 sits in the centre, and 33 to 57 fill the range from -1 to 1 that Pan takes.
  const Pan pan(static_cast<float>((n.pitch - 45) / 12.0));
  double phase = 0;
  const std::size_t count = Samples(1.2);
  for (std::size_t i = 0; i < count; ++i) {
    const double s = static_cast<double>(i) / rate_;
    phase += base * (1.0 + 0.6 * std::exp(-s / 0.04)) / rate_;
    const double body = Oscillator::SineOfCycles(phase) * std::exp(-s / 0.2);
    const double hit = noise.Next() * std::exp(-s / 0.006) * 0.2;
    const float v = static_cast<float>(std::tanh(1.2 * (body + hit)) * std::min(1.0, s / 0.001));
    t.Add(i, v * pan.left, v * pan.right);
  }
}

}  // namespace trilane
