#include "analysis/FluxOnsetDetector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tests/support/Mp3Fixture.h"

namespace trilane {
namespace {

using test_support::ClickTrain;

constexpr int kRate = 44100;

DecodedAudio Audio(std::vector<float> samples, int rate = kRate) { return DecodedAudio{std::move(samples), rate}; }

std::vector<float> Noise(std::size_t count, float amplitude, unsigned seed) {
  std::vector<float> samples(count);
  for (float& x : samples) x = amplitude * (static_cast<float>((seed = seed * 1664525u + 1013904223u) >> 8) / (1 << 23) - 1.0f);
  return samples;
}

// Struck tones of several pitches and loudnesses over quiet noise: a small piece of music.
std::vector<float> Strikes(const std::vector<double>& times) {
  std::vector<float> samples = Noise(static_cast<std::size_t>(6.0 * kRate), 0.002f, 11);
  for (std::size_t n = 0; n < times.size(); ++n) {
    const double hz = 220.0 * std::pow(2.0, static_cast<double>(n % 7) / 12);
    const double amplitude = 0.2 + 0.1 * static_cast<double>(n % 3);
    const auto start = static_cast<std::size_t>(times[n] * kRate);
    for (std::size_t i = 0; start + i < samples.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      double tone = 0;
      for (int h = 1; h <= 5; ++h) tone += std::sin(2 * std::numbers::pi * hz * h * t) / h;
      samples[start + i] += static_cast<float>(amplitude * tone * std::exp(-6 * t));
    }
  }
  return samples;
}

const std::vector<double> kTimes = {0.3, 0.8, 1.25, 1.5, 2.1, 2.6, 2.85, 3.4, 4.0, 4.7, 5.2};
// Frames are 10 ms apart; a hard attack in silence shows in the frame whose window has
// just reached it, up to a frame and a half early.
constexpr double kTolerance = 0.015;

void ExpectOnsetsNear(const std::vector<Onset>& onsets, const std::vector<double>& times, double tolerance) {
  ASSERT_EQ(onsets.size(), times.size());
  for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(onsets[i].timestamp, times[i], tolerance) << "onset " << i;
}

TEST(FluxOnsetDetector, FindsEachClickAndEachStruckToneAsAStrongOnset) {
  const std::vector<std::pair<const char*, std::vector<float>>> cases = {{"clicks", ClickTrain(kRate, 6.0, kTimes)},
                                                                          {"tones", Strikes(kTimes)}};
  for (const auto& [name, samples] : cases) {
    SCOPED_TRACE(name);
    const std::vector<Onset> onsets = *FluxOnsetDetector().Detect(Audio(samples));
    ExpectOnsetsNear(onsets, kTimes, kTolerance);
    for (const Onset& onset : onsets) EXPECT_GT(onset.strength, 3.0f) << onset.timestamp;
  }
}

TEST(FluxOnsetDetector, WorksAtTheFileOwnRate) {
  for (int rate : {22050, 48000}) {
    SCOPED_TRACE(rate);
    ExpectOnsetsNear(*FluxOnsetDetector().Detect(Audio(ClickTrain(rate, 6.0, kTimes), rate)), kTimes, kTolerance);
  }
}

TEST(FluxOnsetDetector, LoudnessChangesNeitherTimesNorStrengths) {
  std::vector<float> loud = Strikes(kTimes);
  std::vector<float> quiet = loud;
  for (float& x : quiet) x *= 0.25f;  // -12 dB
  const std::vector<Onset> a = *FluxOnsetDetector().Detect(Audio(loud));
  const std::vector<Onset> b = *FluxOnsetDetector().Detect(Audio(quiet));
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_FLOAT_EQ(a[i].timestamp, b[i].timestamp);
    EXPECT_NEAR(a[i].strength, b[i].strength, 1e-3f * a[i].strength);
  }
}

// A soft tick between loud beats is an onset, but not a strong one.
TEST(FluxOnsetDetector, StrengthRanksOnsetsAgainstTheirNeighbours) {
  std::vector<float> samples = ClickTrain(kRate, 4.0, {0.5, 1.0, 1.5, 2.0, 2.5, 3.0}, 0.8f);
  const std::vector<float> ticks = ClickTrain(kRate, 4.0, {0.75, 1.25, 1.75, 2.25, 2.75}, 0.004f);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] += ticks[i];
  const std::vector<Onset> onsets = *FluxOnsetDetector().Detect(Audio(samples));
  ASSERT_EQ(onsets.size(), 11u);
  for (std::size_t i = 0; i < onsets.size(); ++i) {
    if (i % 2 == 0) {
      EXPECT_GT(onsets[i].strength, 3.0f) << onsets[i].timestamp;
    } else {
      EXPECT_LT(onsets[i].strength, 3.0f) << onsets[i].timestamp;
    }
  }
}

TEST(FluxOnsetDetector, NothingToHearGivesNoStrongOnset) {
  std::vector<float> vibrato(static_cast<std::size_t>(5.0 * kRate));
  double phase = 0;
  for (std::size_t i = 0; i < vibrato.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    phase += 2 * std::numbers::pi * 440.0 * (1 + 0.01 * std::sin(2 * std::numbers::pi * 6 * t)) / kRate;
    vibrato[i] = static_cast<float>(0.3 * std::sin(phase) * std::min(1.0, t / 0.02));
  }
  const std::vector<std::pair<const char*, std::vector<float>>> cases = {
      {"digital silence", std::vector<float>(5 * kRate, 0.0f)},
      {"steady noise", Noise(5 * kRate, 0.3f, 5)},
      {"held tone with vibrato", vibrato},
  };
  for (const auto& [name, samples] : cases) {
    const std::vector<Onset> onsets = *FluxOnsetDetector().Detect(Audio(samples));
    for (const Onset& onset : onsets) {
      if (onset.timestamp > 0.1f) {  // the sound itself starting is an onset
        EXPECT_LE(onset.strength, 3.0f) << name << " at " << onset.timestamp;
      }
    }
  }
  EXPECT_TRUE(FluxOnsetDetector().Detect(Audio(std::vector<float>(kRate, 0.0f)))->empty());
  EXPECT_TRUE(FluxOnsetDetector().Detect(DecodedAudio{})->empty());
}

// A backbeat: a snare of dull noise every half second and a hi-hat of bright noise a
// sixteenth after each, quiet and inside the snare's tail.
struct Backbeat {
  std::vector<float> samples;
  std::vector<double> snares, hats;
};

Backbeat SnaresWithHats() {
  Backbeat beat;
  beat.samples = Noise(static_cast<std::size_t>(6.0 * kRate), 0.001f, 3);
  const std::vector<float> white = Noise(beat.samples.size(), 1.0f, 17);
  for (double t = 0.5; t < 5.5; t += 0.5) {
    beat.snares.push_back(t);
    beat.hats.push_back(t + 0.09);
  }
  float dull = 0;
  for (std::size_t i = 0; i < beat.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    dull += 0.3f * (white[i] - dull);  // a gentle low-pass: the snare's noise fades above a few kHz
    const float bright = i > 1 ? white[i] - 2 * white[i - 1] + white[i - 2] : 0.0f;  // rises 12 dB an octave
    for (std::size_t k = 0; k < beat.snares.size(); ++k) {
      if (t >= beat.snares[k]) beat.samples[i] += static_cast<float>(0.8 * dull * std::exp(-(t - beat.snares[k]) / 0.09));
      if (t >= beat.hats[k]) beat.samples[i] += static_cast<float>(0.15 * bright * std::exp(-(t - beat.hats[k]) / 0.02));
    }
  }
  return beat;
}

const Onset* OnsetNear(const std::vector<Onset>& onsets, double t) {
  for (const Onset& onset : onsets)
    if (std::abs(onset.timestamp - t) <= 0.02) return &onset;
  return nullptr;
}

// The hi-hat in a snare's tail hardly rises in the whole spectrum, but above 8 kHz it does:
// it is found, and stays a quiet onset next to the snares.
TEST(FluxOnsetDetector, FindsTheHiHatInTheSnaresTail) {
  const Backbeat beat = SnaresWithHats();
  const std::vector<Onset> onsets = *FluxOnsetDetector().Detect(Audio(beat.samples));
  for (double t : beat.snares) {
    const Onset* snare = OnsetNear(onsets, t);
    ASSERT_NE(snare, nullptr) << "snare at " << t;
    if (t > 1.0) {
      EXPECT_GT(snare->strength, 3.0f) << "snare at " << t;
    }
  }
  for (double t : beat.hats) {
    const Onset* hat = OnsetNear(onsets, t);
    ASSERT_NE(hat, nullptr) << "hi-hat at " << t;
    EXPECT_LE(hat->strength, 3.0f) << "hi-hat at " << t;
  }
  EXPECT_EQ(onsets.size(), beat.snares.size() + beat.hats.size());
}

// A legato melody that fades into each note (30 ms) over a held chord whose detuned voices
// beat: each note starts a little after the one before has faded.
struct Legato {
  std::vector<float> samples;
  std::vector<double> notes;
};

Legato MelodyOverBeatingChord() {
  Legato melody;
  melody.samples = Noise(static_cast<std::size_t>(8.0 * kRate), 0.001f, 7);
  const std::vector<int> steps = {0, 3, 5, 2, 7, 4, 9, 5, 0, 2, 7, 3};
  for (std::size_t k = 0; k < steps.size(); ++k) melody.notes.push_back(1.0 + 0.55 * static_cast<double>(k));
  for (std::size_t i = 0; i < melody.samples.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double chord = 0;
    for (double hz : {196.0 * 0.996, 196.0 * 1.004, 247.0 * 0.996, 247.0 * 1.004})
      for (int h = 1; h <= 6; ++h) chord += std::sin(2 * std::numbers::pi * hz * h * t) / h;
    double tone = 0;
    for (std::size_t k = 0; k < melody.notes.size(); ++k) {
      const double start = melody.notes[k];
      const double end = start + 0.52;  // 30 ms before the next note, then a 50 ms release
      if (t < start || t > end + 0.3) continue;
      const double hz = 523.25 * std::pow(2.0, steps[k] / 12.0);
      const double envelope = std::min(1.0, (t - start) / 0.03) * (t < end ? 1.0 : std::exp(-(t - end) / 0.05));
      tone += envelope * (std::sin(2 * std::numbers::pi * hz * (t - start)) + 0.3 * std::sin(4 * std::numbers::pi * hz * (t - start)));
    }
    melody.samples[i] += static_cast<float>(0.04 * chord * std::min(1.0, t / 0.4) + 0.12 * tone);
  }
  return melody;
}

// A note that fades in is heard somewhere in its first tens of milliseconds.
constexpr double kFadeInTolerance = 0.05;

// Each fading-in note of the melody is found, and nothing between them: the chord's
// beating swells only within what it was.
TEST(FluxOnsetDetector, FindsEveryNoteOfALegatoMelodyOverABeatingChord) {
  const Legato melody = MelodyOverBeatingChord();
  const std::vector<Onset> onsets = *FluxOnsetDetector().Detect(Audio(melody.samples));
  for (double t : melody.notes) {
    const bool found = std::any_of(onsets.begin(), onsets.end(), [&](const Onset& o) { return std::abs(o.timestamp - t) <= kFadeInTolerance; });
    EXPECT_TRUE(found) << "note at " << t;
  }
  for (const Onset& onset : onsets) {
    const bool onNote = std::any_of(melody.notes.begin(), melody.notes.end(), [&](double t) { return std::abs(onset.timestamp - t) <= kFadeInTolerance; });
    EXPECT_TRUE(onNote || onset.timestamp < 0.1f) << "onset between the notes at " << onset.timestamp;
  }
}

// The spectrogram is cut into steps shared out between threads; the seams must not show.
TEST(FluxOnsetDetector, ThreadsAndStepsDoNotChangeTheResult) {
  const std::vector<std::pair<const char*, std::vector<float>>> cases = {
      {"struck tones", Strikes(kTimes)}, {"hi-hats in snare tails", SnaresWithHats().samples},
      {"legato melody", MelodyOverBeatingChord().samples}};
  for (const auto& [name, samples] : cases) {
    SCOPED_TRACE(name);
    const DecodedAudio audio = Audio(samples);
    const std::vector<Onset> alone = *FluxOnsetDetector(1, 10.0).Detect(audio);
    const std::vector<Onset> shared = *FluxOnsetDetector(4, 0.37).Detect(audio);
    ASSERT_EQ(alone.size(), shared.size());
    for (std::size_t i = 0; i < alone.size(); ++i) {
      EXPECT_EQ(alone[i].timestamp, shared[i].timestamp);
      EXPECT_EQ(alone[i].strength, shared[i].strength);
    }
  }
}

TEST(FluxOnsetDetector, ReportsProgressAndStopsWhenAsked) {
  const DecodedAudio audio = Audio(Strikes(kTimes));
  std::vector<float> reported;
  const std::optional<std::vector<Onset>> onsets = FluxOnsetDetector(1, 1.0).Detect(audio, [&](float p) {
    reported.push_back(p);
    return true;
  });
  ASSERT_TRUE(onsets.has_value());
  ASSERT_GE(reported.size(), 6u);  // six seconds in steps of one
  EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
  EXPECT_GT(reported.front(), 0.0f);
  EXPECT_EQ(reported.back(), 1.0f);

  int calls = 0;
  EXPECT_FALSE(FluxOnsetDetector(1, 1.0).Detect(audio, [&](float) { return ++calls < 2; }));
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace trilane
