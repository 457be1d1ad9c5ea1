#include "analysis/AccentStrength.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "analysis/FluxOnsetDetector.h"

namespace trilane {
namespace {

constexpr int kRate = 44100;
constexpr double kSeconds = 8.0;
constexpr double kBeat = 0.5;  // 120 BPM
constexpr float kThreshold = 3.0f;

using Samples = std::vector<float>;

void AddAt(Samples& samples, double start, const std::function<double(double)>& sound, double length) {
  const auto first = static_cast<std::size_t>(std::lround(start * kRate));
  for (std::size_t i = 0; i < static_cast<std::size_t>(length * kRate) && first + i < samples.size(); ++i)
    samples[first + i] += static_cast<float>(sound(static_cast<double>(i) / kRate));
}

// A bass drum: a falling tone with a short click.
void Kick(Samples& samples, double start, double level = 1.0) {
  AddAt(samples, start, [=](double t) {
    const double phase = 2 * std::numbers::pi * (50 * t + 70 * 0.03 * (1 - std::exp(-t / 0.03)));
    return level * (0.8 * std::sin(phase) * std::exp(-t / 0.12) +
                    0.3 * std::exp(-t / 0.002) * std::sin(2 * std::numbers::pi * 3000 * t));
  }, 0.4);
}

// A short bass note: a low tone with a few harmonics, all of it below a few hundred hertz.
void Bass(Samples& samples, double start, double hz, double amplitude) {
  AddAt(samples, start, [=](double t) {
    double tone = 0;
    for (int h = 1; h <= 3; ++h) tone += std::sin(2 * std::numbers::pi * hz * h * t) / h;
    return amplitude * tone * std::exp(-t / 0.08) * std::min(1.0, t / 0.004);
  }, 0.12);
}

// A closed hi-hat: a quiet burst of bright noise.
void Hat(Samples& samples, double start, unsigned seed) {
  double last = 0;
  AddAt(samples, start, [&](double t) {
    seed = seed * 1664525u + 1013904223u;
    const double x = static_cast<double>(seed >> 8) / (1 << 23) - 1.0;
    const double bright = x - last;  // a first difference keeps the high end
    last = x;
    return 0.12 * bright * std::exp(-t / 0.015);
  }, 0.08);
}

// A snare: a body tone under a burst of noise, louder than the hats.
void Snare(Samples& samples, double start, unsigned seed) {
  AddAt(samples, start, [&](double t) {
    seed = seed * 1664525u + 1013904223u;
    const double noise = static_cast<double>(seed >> 8) / (1 << 23) - 1.0;
    return (0.6 * noise * std::exp(-t / 0.06) + 0.4 * std::sin(2 * std::numbers::pi * 190 * t) * std::exp(-t / 0.05));
  }, 0.3);
}

// A struck string or piano note: harmonics that fade.
void Tone(Samples& samples, double start, double hz, double amplitude) {
  AddAt(samples, start, [=](double t) {
    double tone = 0;
    for (int h = 1; h <= 5; ++h) tone += std::sin(2 * std::numbers::pi * hz * h * t) / h;
    return amplitude * tone * std::exp(-5 * t) * std::min(1.0, t / 0.002);
  }, 1.5);
}

std::vector<double> Grid(double from, double step) {
  std::vector<double> times;
  for (double t = from; t < kSeconds - 0.5; t += step) times.push_back(t);
  return times;
}

// The strength of the detected onset nearest to `time` (one must lie within 20 ms).
float StrengthAt(const std::vector<Onset>& onsets, double time) {
  const auto nearest = std::min_element(onsets.begin(), onsets.end(), [&](const Onset& a, const Onset& b) {
    return std::abs(a.timestamp - time) < std::abs(b.timestamp - time);
  });
  if (nearest == onsets.end() || std::abs(nearest->timestamp - time) > 0.02) {
    ADD_FAILURE() << "no onset at " << time;
    return 0;
  }
  return nearest->strength;
}

struct Piece {
  std::string name;
  Samples samples;
  std::vector<double> accents;  // must become notes
  std::vector<double> others;   // heard, but must not
};

Piece KickAmongHats() {
  Piece piece{"an accented kick among quiet hi-hats", Samples(static_cast<std::size_t>(kSeconds * kRate)), {}, {}};
  piece.accents = Grid(0.5, kBeat);
  for (double t : Grid(0.5, kBeat / 4)) {
    Hat(piece.samples, t, static_cast<unsigned>(t * 1000));
    if (std::fmod(t - 0.5 + 1e-9, kBeat) > 1e-6) piece.others.push_back(t);
  }
  for (double t : piece.accents) Kick(piece.samples, t);
  return piece;
}

struct Hit {
  double beat;   // from the bar's start
  double level;  // of a full kick
};

// Bars in four with a loud snare on two and four and a hi-hat on every sixteenth, kicks on
// the given beats and, when `bassLevel` is above 0, a bass note under every sixteenth. The
// accents are the kicks and snares; the hats between the eighths must stay below them, but
// for those the snare's rattle covers or a kick shares.
Piece Backbeat(std::string name, const std::vector<Hit>& kicks, double bassLevel) {
  Piece piece{std::move(name), Samples(static_cast<std::size_t>(kSeconds * kRate)), {}, {}};
  const double bar = 4 * kBeat;
  const auto kickAt = [&](int sixteenth) {
    return std::any_of(kicks.begin(), kicks.end(), [&](const Hit& k) { return std::lround(k.beat * 4) == sixteenth; });
  };
  for (double t0 = 0.5; t0 + bar < kSeconds - 0.5; t0 += bar) {
    for (const Hit& kick : kicks) {
      Kick(piece.samples, t0 + kick.beat * kBeat, kick.level);
      piece.accents.push_back(t0 + kick.beat * kBeat);
    }
    for (double snare : {t0 + kBeat, t0 + 3 * kBeat}) {
      Snare(piece.samples, snare, static_cast<unsigned>(snare * 977));
      piece.accents.push_back(snare);
    }
    for (int i = 0; i < 16; ++i) {
      const double t = t0 + i * kBeat / 4;
      Hat(piece.samples, t, static_cast<unsigned>(t * 1000));
      if (bassLevel > 0) Bass(piece.samples, t, i % 2 == 0 ? 55.0 : 82.4, bassLevel * (1 + 0.2 * (i % 3)));
      if (i % 2 == 1 && i % 8 != 5 && !kickAt(i)) piece.others.push_back(t);
    }
  }
  // The song stops dead after its last hat, which may then stand out as a last word.
  piece.others.pop_back();
  return piece;
}

// A rock bar: kicks on one and on the "and" of two. The snare towers over the whole
// spectrum, so the kicks rise hardly more there than the hats; down in the kick's band they
// are the bar's loudest hits.
Piece KickUnderBackbeat() {
  return Backbeat("kicks under a loud backbeat and sixteenth hi-hats", {{0, 1.0}, {1.5, 1.0}}, 0);
}

// Kicks on one and three and a soft one a sixteenth before the snare on four, over a bass
// line. The soft kick is crowded by the louder snare and, down low, rises to a fraction of
// the main kick, but it is the only hit between the beats that sounds both low and high.
Piece SoftKickBeforeSnare() {
  return Backbeat("a soft kick before the snare over a sixteenth bass line", {{0, 1.0}, {2, 1.0}, {2.75, 0.35}}, 0.1);
}

// The same note again and again in sixteenths: a player follows the beat, not the run.
Piece UniformRun() {
  Piece piece{"a uniform run", Samples(static_cast<std::size_t>(kSeconds * kRate)), {}, {}};
  for (double t : Grid(0.5, kBeat / 4)) Tone(piece.samples, t, 440.0, 0.3);
  return piece;
}

// Few notes of different loudness, far apart: every one of them is something to play.
Piece GentlePiece() {
  Piece piece{"a gentle piece", Samples(static_cast<std::size_t>(kSeconds * kRate)), {}, {}};
  piece.accents = {0.6, 1.5, 2.3, 3.4, 4.1, 5.0, 6.2, 7.0};
  for (std::size_t i = 0; i < piece.accents.size(); ++i)
    Tone(piece.samples, piece.accents[i], 220.0 * std::pow(2.0, static_cast<double>(i % 5) / 12), 0.12 + 0.05 * (i % 4));
  return piece;
}

TEST(AccentStrength, NotesAreTheAccentsAPlayerHears) {
  for (const Piece& piece : {KickAmongHats(), KickUnderBackbeat(), SoftKickBeforeSnare(), GentlePiece()}) {
    SCOPED_TRACE(piece.name);
    const std::vector<Onset> onsets = *FluxOnsetDetector().Detect(DecodedAudio{piece.samples, kRate});
    for (double t : piece.accents) EXPECT_GT(StrengthAt(onsets, t), kThreshold) << "accent at " << t;
    for (double t : piece.others) EXPECT_LE(StrengthAt(onsets, t), kThreshold) << "run note at " << t;
  }
}

TEST(AccentStrength, AUniformRunKeepsOnlyItsBeats) {
  const Piece piece = UniformRun();
  const std::vector<Onset> onsets = *FluxOnsetDetector().Detect(DecodedAudio{piece.samples, kRate});
  ASSERT_GE(onsets.size(), Grid(0.5, kBeat / 4).size() - 1);  // every note is heard
  std::vector<double> notes;
  for (const Onset& onset : onsets)
    if (onset.strength > kThreshold && onset.timestamp > 1.0) notes.push_back(onset.timestamp);
  ASSERT_GE(notes.size(), 10u);
  for (std::size_t i = 1; i < notes.size(); ++i)
    EXPECT_NEAR(notes[i] - notes[i - 1], kBeat, 0.03) << "after the note at " << notes[i - 1];
}

TEST(AccentStrength, StrengthIsRelativeToTheBarAroundTheOnset) {
  // The same pattern on the beat, ten times louder in the second half: each half is
  // charted on its own terms. A hit with 40 % of the bar's loudest is still a beat; one
  // with 10 % is not.
  const std::vector<FluxPeak> peaks = {{0.5, 10, 20},  {1.0, 4, 20},  {1.5, 10, 20},  {2.0, 1, 20},
                                       {5.5, 100, 20}, {6.0, 40, 20}, {6.5, 100, 20}, {7.0, 10, 20}};
  const BeatGrid grid({}, 100);  // no beats found: the grid runs at 0.5 s from 0
  const std::vector<float> strengths = AccentStrength::Of(peaks, grid);
  ASSERT_EQ(strengths.size(), peaks.size());
  for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(strengths[i], strengths[i + 4]) << i;
  EXPECT_FLOAT_EQ(strengths[0], 10.0f);
  EXPECT_GT(strengths[1], kThreshold);
  EXPECT_LT(strengths[1], strengths[0]);
  EXPECT_LE(strengths[3], kThreshold);
  // ...but never more than the onset rises out of the background.
  EXPECT_FLOAT_EQ(AccentStrength::Of({{0.5, 10, 2.0f}}, grid)[0], 2.0f);
}

}  // namespace
}  // namespace trilane
