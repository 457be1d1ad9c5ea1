#pragma once
#include <vector>

namespace trilane {

// Triangular filters on logarithmically spaced centre frequencies over a magnitude
// spectrum. Centres that fall on the same FFT bin are merged, so each band has a bin of
// its own even at the low end where bins are wider than the bands.
class LogFilterbank {
 public:
  LogFilterbank(int fftSize, int sampleRate, double bandsPerOctave, double minHz, double maxHz);
  [[nodiscard]] int BandCount() const { return static_cast<int>(bands_.size()); }
  // How many of the lowest bands are centred below hz.
  [[nodiscard]] int BandsBelow(double hz) const;
  // magnitudes: fftSize / 2 + 1 values; out: BandCount() values.
  void Apply(const float* magnitudes, float* out) const;

 private:
  struct Band {
    int firstBin = 0;
    int centreBin = 0;
    std::vector<float> weights;
  };
  std::vector<Band> bands_;
  double binHz_ = 0;
};

}  // namespace trilane
