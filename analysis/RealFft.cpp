#include "analysis/RealFft.h"

#include <cmath>
#include <cstring>
#include <numbers>

#if defined(__SSE__)
#include <xmmintrin.h>
#elif defined(__aarch64__)
#include <arm_neon.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace trilane {
namespace {

// Four floats at a time: GCC and Clang map this to SSE on x86 and NEON on ARM.
typedef float Vec4 __attribute__((vector_size(16)));

Vec4 Load(const float* p) {
  Vec4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

void Store(float* p, Vec4 v) { std::memcpy(p, &v, sizeof v); }

Vec4 Reverse(Vec4 v) {
#if defined(__clang__)
  return __builtin_shufflevector(v, v, 3, 2, 1, 0);
#else
  typedef int Index4 __attribute__((vector_size(16)));
  return __builtin_shuffle(v, Index4{3, 2, 1, 0});
#endif
}

Vec4 SquareRoot(Vec4 v) {
#if defined(__SSE__)
  return _mm_sqrt_ps(v);
#elif defined(__aarch64__)
  return vsqrtq_f32(v);
#elif defined(__wasm_simd128__)
  return reinterpret_cast<Vec4>(wasm_f32x4_sqrt(reinterpret_cast<v128_t>(v)));
#else
  for (int i = 0; i < 4; ++i) v[i] = std::sqrt(v[i]);
  return v;
#endif
}

}  // namespace

RealFft::RealFft(int size) : size_(size), half_(size / 2), bitReverse_(half_), re_(half_ + 1), im_(half_ + 1) {
  int bits = 0;
  while ((1 << bits) < half_) ++bits;
  for (int i = 0; i < half_; ++i) {
    int r = 0;
    for (int b = 0; b < bits; ++b) r |= ((i >> b) & 1) << (bits - 1 - b);
    bitReverse_[i] = r;
  }
  for (int length = 8; length <= half_; length *= 2) {
    for (int j = 0; j < length / 2; ++j) {
      const double angle = -2.0 * std::numbers::pi * j / length;
      stageCos_.push_back(static_cast<float>(std::cos(angle)));
      stageSin_.push_back(static_cast<float>(std::sin(angle)));
    }
  }
  for (int k = 0; k <= half_; ++k) {
    const double angle = -2.0 * std::numbers::pi * k / size_;
    splitCos_.push_back(static_cast<float>(std::cos(angle)));
    splitSin_.push_back(static_cast<float>(std::sin(angle)));
  }
}

// Radix-2 decimation in time. The first two stages (twiddles 1 and -i) are done together
// while reading the input in bit-reversed order; the later ones four butterflies at a time.
void RealFft::TransformHalf(const float* input) {
  float* re = re_.data();
  float* im = im_.data();
  const int* order = bitReverse_.data();
  for (int i = 0; i < half_; i += 4) {
    const float r0 = input[2 * order[i]], i0 = input[2 * order[i] + 1];
    const float r1 = input[2 * order[i + 1]], i1 = input[2 * order[i + 1] + 1];
    const float r2 = input[2 * order[i + 2]], i2 = input[2 * order[i + 2] + 1];
    const float r3 = input[2 * order[i + 3]], i3 = input[2 * order[i + 3] + 1];
    const float ar0 = r0 + r1, ai0 = i0 + i1, ar1 = r0 - r1, ai1 = i0 - i1;
    const float ar2 = r2 + r3, ai2 = i2 + i3, ar3 = r2 - r3, ai3 = i2 - i3;
    re[i] = ar0 + ar2, im[i] = ai0 + ai2;
    re[i + 2] = ar0 - ar2, im[i + 2] = ai0 - ai2;
    re[i + 1] = ar1 + ai3, im[i + 1] = ai1 - ar3;  // a1 + (-i) a3
    re[i + 3] = ar1 - ai3, im[i + 3] = ai1 + ar3;
  }
  const float* cosTable = stageCos_.data();
  const float* sinTable = stageSin_.data();
  for (int length = 8; length <= half_; length *= 2) {
    const int span = length / 2;
    for (int start = 0; start < half_; start += length) {
      float* ar = re + start;
      float* ai = im + start;
      for (int j = 0; j < span; j += 4) {
        const Vec4 c = Load(cosTable + j), s = Load(sinTable + j);
        const Vec4 xr = Load(ar + j), xi = Load(ai + j);
        const Vec4 yr = Load(ar + span + j), yi = Load(ai + span + j);
        const Vec4 vr = yr * c - yi * s;
        const Vec4 vi = yr * s + yi * c;
        Store(ar + j, xr + vr);
        Store(ai + j, xi + vi);
        Store(ar + span + j, xr - vr);
        Store(ai + span + j, xi - vi);
      }
    }
    cosTable += span;
    sinTable += span;
  }
  re[half_] = re[0];  // Z[half] = Z[0], read by the split
  im[half_] = im[0];
}

void RealFft::Magnitudes(const float* input, float* magnitudes) {
  TransformHalf(input);
  // Z = FFT(even + i odd); X[k] = E[k] + e^{-2 pi i k / N} O[k], with E and O read off Z[k]
  // and conj(Z[half - k]), four bins at a time.
  const float* re = re_.data();
  const float* im = im_.data();
  const Vec4 half = {0.5f, 0.5f, 0.5f, 0.5f};
  for (int k = 0; k < half_; k += 4) {
    const Vec4 ar = Load(re + k), ai = Load(im + k);
    const Vec4 br = Reverse(Load(re + half_ - k - 3)), bi = Reverse(Load(im + half_ - k - 3));
    const Vec4 evenRe = half * (ar + br), evenIm = half * (ai - bi);
    const Vec4 oddRe = half * (ai + bi), oddIm = half * (br - ar);
    const Vec4 c = Load(splitCos_.data() + k), s = Load(splitSin_.data() + k);
    const Vec4 xr = evenRe + c * oddRe - s * oddIm;
    const Vec4 xi = evenIm + c * oddIm + s * oddRe;
    Store(magnitudes + k, SquareRoot(xr * xr + xi * xi));
  }
  // X[half] = E[0] - O[0]: the real sum minus the imaginary one.
  magnitudes[half_] = std::fabs(re[0] - im[0]);
}

}  // namespace trilane
