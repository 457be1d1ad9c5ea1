/*
 * Measures and shapes the level of a complete stereo buffer in place. Compress and Limit both take
 * the louder channel of each frame and apply a single gain to left and right, which keeps the
 * stereo image steady. Limit needs the whole signal at once, because it works out its gains from
 * the end backwards.
 */
#include "tools/trilane-content/Dynamics.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace trilane {

void Dynamics::Compress(StereoBuffer& audio, double thresholdDb, double ratio, double attack, double release) const {
  // Turns seconds into a per-sample smoothing factor: after `attack` seconds the envelope has
  // covered about 63% of a jump.
  const double attackCoef = std::exp(-1.0 / (attack * rate_));
  const double releaseCoef = std::exp(-1.0 / (release * rate_));
  double envelopeDb = -120;
  for (std::size_t i = 0; i < audio.Frames(); ++i) {
    const double level = std::max(std::abs(audio.left[i]), std::abs(audio.right[i]));
    // The floor of 1e-6 equals -120 dB, the envelope's starting value. Without it silence would
    // give minus infinity, from which the envelope could not recover.
    const double levelDb = 20.0 * std::log10(std::max(level, 1e-6));
    const double coef = levelDb > envelopeDb ? attackCoef : releaseCoef;
    envelopeDb = coef * envelopeDb + (1.0 - coef) * levelDb;
    const double over = envelopeDb - thresholdDb;
    if (over <= 0) continue;
    // With a threshold of -18 dB and a ratio of 3, an envelope at -12 dB is 6 over and may keep 2,
    // so the gain is -4 dB, about 0.63.
    const double gain = std::pow(10.0, -(over - over / ratio) / 20.0);
    audio.left[i] = static_cast<float>(audio.left[i] * gain);
    audio.right[i] = static_cast<float>(audio.right[i] * gain);
  }
}

void Dynamics::Limit(StereoBuffer& audio, double ceiling, double lookAhead, double release) const {
  const std::size_t frames = audio.Frames();
  // At least one sample, since the window is also the divisor of the average.
  const std::size_t window = std::max<std::size_t>(1, static_cast<std::size_t>(lookAhead * rate_));
  // The gain each sample needs on its own.
  std::vector<double> needed(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const double peak = std::max(std::abs(audio.left[i]), std::abs(audio.right[i]));
    needed[i] = peak > ceiling ? ceiling / peak : 1.0;
  }
  // Hold the smallest need of the coming window, then average over the window: the gain
  // is down before each peak arrives and no peak ever gets more than it needs.
  std::vector<double> held(frames);
  // Holds indices whose needs grow from front to back, so the front is the minimum of the window.
  // Each index enters and leaves at most once, which keeps the pass linear.
  std::deque<std::size_t> minima;
  for (std::size_t k = frames; k-- > 0;) {
    while (!minima.empty() && needed[minima.back()] >= needed[k]) minima.pop_back();
    minima.push_back(k);
    while (minima.front() > k + window) minima.pop_front();
    held[k] = needed[minima.front()];
  }
  const double releaseCoef = std::exp(-1.0 / (release * rate_));
  double sum = 0, gain = 1.0;
  for (std::size_t i = 0; i < frames; ++i) {
    sum += held[i];
    if (i >= window) sum -= held[i - window];
    const double average = i >= window ? sum / static_cast<double>(window) : std::min(1.0, sum / static_cast<double>(i + 1));
    // The smaller value lets the gain drop as soon as the held need drops, while the average slows
    // the way back up.
    const double smooth = std::min(average, held[i]);
    // Recovers exponentially towards 1 but never rises above what the window allows.
    gain = std::min(smooth, releaseCoef * gain + (1.0 - releaseCoef) * 1.0);
    audio.left[i] = static_cast<float>(std::clamp(audio.left[i] * gain, -ceiling, ceiling));
    audio.right[i] = static_cast<float>(std::clamp(audio.right[i] * gain, -ceiling, ceiling));
  }
}

double Dynamics::Rms(const StereoBuffer& audio) {
  double sum = 0;
  for (std::size_t i = 0; i < audio.Frames(); ++i)
    sum += audio.left[i] * static_cast<double>(audio.left[i]) + audio.right[i] * static_cast<double>(audio.right[i]);
  // Averages over both channels; an empty buffer gives 0 instead of dividing by zero.
  return audio.Frames() ? std::sqrt(sum / (2.0 * static_cast<double>(audio.Frames()))) : 0.0;
}

double Dynamics::Peak(const StereoBuffer& audio) {
  double peak = 0;
  for (std::size_t i = 0; i < audio.Frames(); ++i)
    peak = std::max({peak, static_cast<double>(std::abs(audio.left[i])), static_cast<double>(std::abs(audio.right[i]))});
  return peak;
}

// Nothing is clamped, so a gain above 1 can lift samples past full scale.
void Dynamics::Scale(StereoBuffer& audio, double gain) {
  for (std::size_t i = 0; i < audio.Frames(); ++i) {
    audio.left[i] = static_cast<float>(audio.left[i] * gain);
    audio.right[i] = static_cast<float>(audio.right[i] * gain);
  }
}

}  // namespace trilane
