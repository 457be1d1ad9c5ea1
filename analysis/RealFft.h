#pragma once
#include <vector>

namespace trilane {

// Magnitude spectrum of a real frame whose length is a power of two (at least 16): a complex FFT of half
// the length on the even/odd samples, then the split that recovers the real spectrum.
// Each analysis thread owns one; it keeps its own scratch space.
class RealFft {
 public:
  explicit RealFft(int size);
  [[nodiscard]] int Size() const { return size_; }
  // input: Size() samples; magnitudes: Size() / 2 + 1 values, |X[k]| for k = 0 .. Size() / 2.
  void Magnitudes(const float* input, float* magnitudes);

 private:
  void TransformHalf(const float* input);

  int size_;
  int half_;
  std::vector<int> bitReverse_;
  std::vector<float> stageCos_, stageSin_;  // twiddles of every stage, one after another
  std::vector<float> splitCos_, splitSin_;  // e^{-2 pi i k / size} for the final split
  std::vector<float> re_, im_;
};

}  // namespace trilane
