#pragma once
#include <cstdint>

namespace trilane {

// Our own seedable generator (xoshiro128**), so a run with a given seed draws the same
// numbers with any standard library.
class Random {
 public:
  explicit Random(uint64_t seed = 0x5EED) { Seed(seed); }

  void Seed(uint64_t seed);
  [[nodiscard]] uint32_t NextUInt();
  // An integer in [min, maxExclusive); min when the range is empty.
  [[nodiscard]] int Range(int min, int maxExclusive);
  // A real between a and b inclusive; the bounds may come in either order.
  [[nodiscard]] float Range(float a, float b);
  [[nodiscard]] float value() { return Range(0.0f, 1.0f); }

 private:
  uint32_t state_[4] = {};
};

}  // namespace trilane
