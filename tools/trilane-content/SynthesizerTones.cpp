/*
 * Renders the tonal and interface voices, each as a loop that builds a raw wave, colours it,
 * scales it over time and adds it through the Target. Most notes run for their duration, the gate,
 * plus env.Tail(), so they can fade after release; Click and Sweep set their own lengths.
 * Oscillators take a step in cycles per frame, frequency divided by rate_, and keep their phase
 * between calls, so the step may change as a note sounds. Mood picks the bass and lead variants
 * and sets how far several filters open. Velocity only changes the tone here, since the Target's
 * gain already carries it as loudness.
 */
#include <algorithm>
#include <cmath>

#include "tools/trilane-content/Envelope.h"
#include "tools/trilane-content/Filter.h"
#include "tools/trilane-content/Oscillator.h"
#include "tools/trilane-content/Synthesizer.h"

namespace trilane {

namespace {
constexpr double kTwoPi = 6.283185307179586;
// There are 1200 cents to an octave: Cents(9) is about 1.0052, so 440 Hz becomes 442.3.
double Cents(double cents) { return std::pow(2.0, cents / 1200.0); }
}  // namespace

void Synthesizer::Bass(const NoteEvent& n, const Target& t) const {
  const double f = Frequency(n.pitch);
  const double gate = n.duration;
  if (mood_.bass == BassStyle::Sustained) {
    // A round upright-like tone for the slow grooves.
    const Envelope env{0.006, 0.35, 0.75, 0.07};
    Oscillator sine, second;
    const std::size_t count = Samples(gate + env.Tail());
    for (std::size_t i = 0; i < count; ++i) {
      const double s = static_cast<double>(i) / rate_;
      const double raw = sine.Sine(f / rate_) + 0.2 * second.Sine(2 * f / rate_) * std::exp(-s / 0.15);
      const float v = static_cast<float>(std::tanh(1.4 * raw) * env.Level(s, gate));
      t.Add(i, v, v);
    }
    return;
  }
  const Envelope env{0.002, 0.25, 0.8, 0.04};
  Oscillator saw, saw2(0.3), sub;
  Filter low(Filter::Mode::LowPass, 0.35);
  // Only the rolling bass detunes its second saw: at 55 Hz the two differ by about 0.29 Hz and
  // beat slowly. The sub stays in tune.
  const double detune = mood_.bass == BassStyle::Rolling ? Cents(9) : 1.0;
  const std::size_t count = Samples(gate + env.Tail());
  for (std::size_t i = 0; i < count; ++i) {
    const double s = static_cast<double>(i) / rate_;
    const double raw = 0.45 * saw.Saw(f / rate_) + 0.3 * saw2.Saw(f * detune / rate_) + 0.6 * sub.Sine(f / rate_);
    // The filter closes quickly after the attack. At 55 Hz with brightness and velocity 1 it falls
    // from 1770 towards 270 Hz; the 2 * f term keeps the fundamental and octave audible on high
    // notes.
    const double cutoff = 160 + 1500 * mood_.brightness * n.velocity * std::exp(-s / 0.09) + 2 * f;
    const double filtered = low.Process(static_cast<float>(raw), cutoff, rate_);
    // Scaling by the envelope after the tanh keeps the amount of drive steady while the note
    // fades.
    const float v = static_cast<float>(std::tanh(1.5 * filtered) * env.Level(s, gate));
    t.Add(i, v, v);
  }
}

void Synthesizer::Pad(const NoteEvent& n, const Target& t) const {
  const double f = Frequency(n.pitch);
  const double gate = n.duration;
  const Envelope env{std::min(0.3, gate * 0.3), 1.2, 0.85, 0.45};
  Oscillator voices[3] = {Oscillator(0.0), Oscillator(0.37), Oscillator(0.71)};
  const double detune[3] = {Cents(-9), 1.0, Cents(9)};
  const Pan pans[3] = {Pan(-0.7f), Pan(0.0f), Pan(0.7f)};
  Filter lowLeft(Filter::Mode::LowPass, 0.1), lowRight(Filter::Mode::LowPass, 0.1);
  const std::size_t count = Samples(gate + env.Tail());
  // Set on frame 0, before its first use, then every 64 frames. The sweep follows n.time + s, so
  // overlapping notes move together whatever their start.
  double cutoff = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double s = static_cast<double>(i) / rate_;
    double l = 0, r = 0;
    for (int k = 0; k < 3; ++k) {
      const double v = voices[k].Saw(f * detune[k] / rate_);
      l += v * pans[k].left;
      r += v * pans[k].right;
    }
    // The slow filter sweep only needs updating every few milliseconds.
    if (i % 64 == 0) cutoff = (2000 + 700 * std::sin(kTwoPi * 0.15 * (n.time + s))) * mood_.brightness;
    const double level = env.Level(s, gate) * 0.3;
    t.Add(i, static_cast<float>(lowLeft.Process(static_cast<float>(l), cutoff, rate_) * level),
          static_cast<float>(lowRight.Process(static_cast<float>(r), cutoff, rate_) * level));
  }
}

void Synthesizer::Keys(const NoteEvent& n, const Target& t) const {
  // Two-operator FM electric piano with a short metallic tine at the attack.
  const double f = Frequency(n.pitch);
  const double gate = n.duration;
  const Envelope env{0.002, 1.4, 0.0, 0.12};
  Oscillator carrier, modulator, tine;
  // Pitch 64 is centred and an octave away moves 0.5, where the clamp stops: 52 and below share
  // one place on the left, 76 and above one on the right.
  const Pan pan(static_cast<float>(std::clamp((n.pitch - 64) / 24.0, -0.5, 0.5)));
  const std::size_t count = Samples(gate + env.Tail());
  double tremolo = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double s = static_cast<double>(i) / rate_;
    // The FM depth starts at 2.2 for velocity 1 and 1.4 for 0.5, then settles at 0.2, so harder
    // notes begin brighter.
    const double index = (1.6 * n.velocity + 0.4) * std::exp(-s / 0.35) + 0.2;
    const double m = modulator.Sine(f / rate_);
    // Called only to advance the carrier's phase; the sounding sine is taken from Phase() plus the
    // modulation, converted from radians to cycles.
    carrier.Sine(f / rate_);
    const double body = Oscillator::SineOfCycles(carrier.Phase() + index * m / kTwoPi);
    const double ping = 0.12 * tine.Sine(f * 7.0 / rate_) * std::exp(-s / 0.02) * n.velocity;
    if (i % 64 == 0) tremolo = 0.12 * std::sin(kTwoPi * 4.5 * (n.time + s));
    const double v = (body + ping) * env.Level(s, gate) * 0.6;
    // Opposite signs make the tremolo sway from side to side instead of pulsing the whole level.
    t.Add(i, static_cast<float>(v * (1 + tremolo) * pan.left), static_cast<float>(v * (1 - tremolo) * pan.right));
  }
}

void Synthesizer::Pluck(const NoteEvent& n, const Target& t, double decay, float position) const {
  const double f = Frequency(n.pitch);
  const double gate = std::min(n.duration, 1.5);
  const Envelope env{0.001, decay, 0.0, 0.05};
  Oscillator a, b(0.5);
  Filter low(Filter::Mode::LowPass, 0.25);
  const Pan pan(position);
  const std::size_t count = Samples(gate + env.Tail() + decay);
  for (std::size_t i = 0; i < count; ++i) {
    const double s = static_cast<double>(i) / rate_;
    const double raw = 0.5 * a.Saw(f * Cents(-6) / rate_) + 0.5 * b.Saw(f * Cents(6) / rate_);
    // At brightness 1 the filter opens to 7500 Hz for velocity 1 and 5400 for 0.5; both close
    // towards 500 Hz.
    const double cutoff = 500 + 7000 * mood_.brightness * (0.4 + 0.6 * n.velocity) * std::exp(-s / 0.12);
    const double v = low.Process(static_cast<float>(raw), cutoff, rate_) * env.Level(s, gate);
    t.Add(i, static_cast<float>(v * pan.left), static_cast<float>(v * pan.right));
  }
}

void Synthesizer::Lead(const NoteEvent& n, const Target& t) const {
  if (mood_.lead == LeadVoice::Pluck) {
    // Same voice as the plain pluck, but centred and with about twice the decay.
    Pluck(n, t, 0.45, 0.0f);
    return;
  }
  const double f = Frequency(n.pitch);
  const double gate = n.duration;
  const bool square = mood_.lead == LeadVoice::Square;
  const Envelope env{0.003, square ? 0.1 : 0.15, square ? 0.6 : 0.7, 0.07};
  Oscillator a, b(0.25), sub;
  Filter low(Filter::Mode::LowPass, 0.2);
  const std::size_t count = Samples(gate + env.Tail());
  for (std::size_t i = 0; i < count; ++i) {
    const double s = static_cast<double>(i) / rate_;
    // Vibrato creeps in on held notes only.
    const double vibrato = 1.0 + 0.003 * Oscillator::SineOfCycles(5.5 * s) * std::clamp((s - 0.25) / 0.3, 0.0, 1.0);
    // Vibrato depth is zero up to 0.25 s, half at 0.4 s and full from 0.55 s, when it bends the
    // pitch by 0.3%, about 5 cents, each way.
    const double step = f * vibrato / rate_;
    double raw;
    if (square) raw = 0.6 * a.Square(step, 0.35) + 0.3 * b.Saw(step * Cents(5));
    else raw = 0.5 * a.Saw(step * Cents(-7)) + 0.5 * b.Saw(step * Cents(7)) + 0.25 * sub.Square(step * 0.5);
    const double cutoff = (1600 + 7000 * std::exp(-s / (square ? 0.06 : 0.08))) * mood_.brightness + 2 * f;
    const double v = low.Process(static_cast<float>(raw), cutoff, rate_) * env.Level(s, gate) * 0.7;
    t.Add(i, static_cast<float>(v), static_cast<float>(v));
  }
}

void Synthesizer::Bell(const NoteEvent& n, const Target& t) const {
  const double f = Frequency(n.pitch);
  const double gate = n.duration;
  const Envelope env{0.001, 0.9, 0.0, 0.3};
  Oscillator carrier, modulator, octave;
  const Pan pan(0.1f);
  const std::size_t count = Samples(gate + env.Tail() + 0.5);
  for (std::size_t i = 0; i < count; ++i) {
    const double s = static_cast<double>(i) / rate_;
    const double index = 2.4 * n.velocity * std::exp(-s / 0.4) + 0.15;
    // A modulator at 3.5 times the carrier puts partials between the harmonics, such as 2.5 and
    // 4.5 times f, which gives the metallic ring.
    const double m = modulator.Sine(f * 3.5 / rate_);
    carrier.Sine(f / rate_);
    const double body = Oscillator::SineOfCycles(carrier.Phase() + index * m / kTwoPi) + 0.3 * octave.Sine(2 * f / rate_);
    const double v = body * env.Level(s, gate) * 0.55;
    t.Add(i, static_cast<float>(v * pan.left), static_cast<float>(v * pan.right));
  }
}

void Synthesizer::Chip(const NoteEvent& n, const Target& t) const {
  const double f = Frequency(n.pitch);
  const Envelope env{0.001, 10.0, 1.0, 0.035};
  Oscillator square;
  const std::size_t count = Samples(n.duration + env.Tail());
  for (std::size_t i = 0; i < count; ++i) {
    const double s = static_cast<double>(i) / rate_;
    const float v = static_cast<float>(square.Square(f / rate_) * env.Level(s, n.duration) * 0.35);
    t.Add(i, v, v);
  }
}

void Synthesizer::Click(const NoteEvent& n, const Target& t) const {
  Noise noise(SeedOf(n));
  const double f = Frequency(n.pitch);
  double phase = 0;
  const std::size_t count = Samples(0.09);
  for (std::size_t i = 0; i < count; ++i) {
    const double s = static_cast<double>(i) / rate_;
    // The pitch starts at 2.5 times f and drops with a 4 ms time constant, which makes a knock
    // rather than a beep.
    phase += f * (1.0 + 1.5 * std::exp(-s / 0.004)) / rate_;
    const double v = Oscillator::SineOfCycles(phase) * std::exp(-s / 0.018) + noise.Next() * 0.3 * std::exp(-s / 0.0015);
    t.Add(i, static_cast<float>(v), static_cast<float>(v));
  }
}

void Synthesizer::Sweep(const NoteEvent& n, const Target& t) const {
  Noise left(SeedOf(n)), right(SeedOf(n) + 1);
  Filter bandLeft(Filter::Mode::BandPass, 0.5), bandRight(Filter::Mode::BandPass, 0.5);
  // The minimum also keeps the division by gate below away from zero.
  const double gate = std::max(0.05, n.duration);
  const std::size_t count = Samples(gate);
  for (std::size_t i = 0; i < count; ++i) {
    const double s = static_cast<double>(i) / rate_;
    const double progress = s / gate;
    // Rises by equal ratios: 400 Hz at the start, about 1790 halfway and 8000 at the end.
    const double cutoff = 400 * std::pow(20.0, progress);
    const double level = progress * progress * 0.6 * std::min(1.0, (gate - s) / 0.02);  // no click at the end
    t.Add(i, static_cast<float>(bandLeft.Process(left.Next(), cutoff, rate_) * level),
          static_cast<float>(bandRight.Process(right.Next(), cutoff, rate_) * level));
  }
}

}  // namespace trilane
