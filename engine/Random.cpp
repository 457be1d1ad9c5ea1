/*
 * Expands one 64-bit seed into four state words and steps them for every draw. Both Range
 * overloads take their bits from NextUInt, so they share one sequence. The integer overload may
 * draw more than once, which shifts every number that follows it.
 */
#include "engine/Random.h"

namespace trilane {

namespace {
uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
  const uint64_t a = SplitMix64(seed), b = SplitMix64(seed);
  state_[0] = static_cast<uint32_t>(a);
  state_[1] = static_cast<uint32_t>(a >> 32);
  state_[2] = static_cast<uint32_t>(b);
  state_[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t Random::NextUInt() {
  const uint32_t result = Rotl(state_[1] * 5, 7) * 9;
  const uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 11);
  return result;
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // The subtraction is done in 64 bits because the full int range spans 4294967295, which would
  // overflow int.
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
  // Lemire's multiply-and-reject: no modulo bias.
  uint64_t m = static_cast<uint64_t>(NextUInt()) * span;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < span) {
    // This is 2^32 mod span. For a span of 6 it is 4, so low values 0 to 3 are redrawn. Testing
    // low < span first avoids the division on most draws.
    const uint32_t threshold = -span % span;
    while (low < threshold) {
      m = static_cast<uint64_t>(NextUInt()) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(min + static_cast<int64_t>(m >> 32));
}

float Random::Range(float a, float b) {
  // 24 random bits over 2^24 - 1 steps: both ends can come up.
  const float unit = static_cast<float>(NextUInt() >> 8) / 16777215.0f;
  return a + (b - a) * unit;
}

}  // namespace trilane
