/*
 * Lays out overlapping triangular bands once, in ascending order of centre, then reduces each
 * spectrum to one weighted sum per band.
 */
#include "analysis/LogFilterbank.h"

#include <algorithm>
#include <cmath>

namespace trilane {

LogFilterbank::LogFilterbank(int fftSize, int sampleRate, double bandsPerOctave, double minHz, double maxHz) {
  const double binHz = static_cast<double>(sampleRate) / fftSize;
  binHz_ = binHz;
  // Stops one bin short of Nyquist, so the last centre stays within the spectrum's fftSize / 2 + 1
  // values.
  const double topHz = std::min(maxHz, sampleRate / 2.0 - binHz);
  const double step = std::pow(2.0, 1.0 / bandsPerOctave);
  std::vector<int> centres;
  for (double hz = minHz; hz <= topHz; hz *= step) {
    const int bin = static_cast<int>(std::lround(hz / binHz));
    // Strictly rising bins keep the slopes' divisors above zero: with 21.5 Hz bins, 30 and 30.9 Hz
    // both round to bin 1.
    if (centres.empty() || bin > centres.back()) centres.push_back(bin);
  }
  // The outermost centres serve only as edges.
  for (std::size_t i = 1; i + 1 < centres.size(); ++i) {
    const int low = centres[i - 1];
    const int mid = centres[i];
    const int high = centres[i + 1];
    Band band;
    band.firstBin = low;
    band.centreBin = mid;
    for (int bin = low; bin <= high; ++bin) {
      const double weight = bin <= mid ? static_cast<double>(bin - low) / (mid - low)
                                       : static_cast<double>(high - bin) / (high - mid);
      band.weights.push_back(static_cast<float>(weight));
    }
    bands_.push_back(std::move(band));
  }
}

int LogFilterbank::BandsBelow(double hz) const {
  // Relies on ascending centres; gives BandCount() when none reaches hz.
  const auto above = std::find_if(bands_.begin(), bands_.end(), [&](const Band& b) { return b.centreBin * binHz_ >= hz; });
  return static_cast<int>(above - bands_.begin());
}

void LogFilterbank::Apply(const float* magnitudes, float* out) const {
  for (const Band& band : bands_) {
    const float* bins = magnitudes + band.firstBin;
    float sum = 0;
    // The sum is not divided by the weights' total, so wider bands weigh more.
    for (std::size_t k = 0; k < band.weights.size(); ++k) sum += band.weights[k] * bins[k];
    *out++ = sum;
  }
}

}  // namespace trilane
