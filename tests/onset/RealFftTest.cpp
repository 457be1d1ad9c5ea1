/*
 * Compares RealFft with a directly summed Fourier transform in double precision, over bins 0 to
 * n/2; for real input the other bins only mirror these.
 */
#include "analysis/RealFft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace trilane {
namespace {

class RealFftOfSize : public testing::TestWithParam<int> {};

TEST_P(RealFftOfSize, MatchesTheDirectTransform) {
  const int n = GetParam();
  std::vector<float> input(n);
  unsigned state = 3;
  // The shift leaves 24 bits, which a float holds exactly, so values lie in [-0.5, 0.5).
  for (float& x : input) x = static_cast<float>((state = state * 1664525u + 1013904223u) >> 8) / (1 << 24) - 0.5f;
  std::vector<float> magnitudes(n / 2 + 1);
  RealFft fft(n);
  fft.Magnitudes(input.data(), magnitudes.data());
  fft.Magnitudes(input.data(), magnitudes.data());  // scratch space left from a first call must not matter
  for (int k = 0; k <= n / 2; ++k) {
    std::complex<double> sum = 0;
    for (int t = 0; t < n; ++t) sum += static_cast<double>(input[t]) * std::polar(1.0, -2 * std::numbers::pi * k * t / n);
    // The tolerance grows with the square root of the size: 0.004 for 16, about 0.045 for 2048.
    ASSERT_NEAR(magnitudes[k], std::abs(sum), 1e-3 * std::sqrt(n)) << "bin " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RealFftOfSize, testing::Values(16, 64, 512, 2048));

}  // namespace
}  // namespace trilane
