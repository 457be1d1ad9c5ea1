/*
 * Derives its random values from one 64-bit state that Next advances, so the order and number of
 * draws are part of what a seed produces.
 */
#include "tools/trilane-content/SeededRandom.h"

namespace trilane {

std::uint64_t SeededRandom::Next() {
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and scales by 2^-53, so 1.0 is not
// reached.
double SeededRandom::Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

int SeededRandom::Range(int low, int highExclusive) {
  // An empty range returns low without using a draw.
  if (highExclusive <= low) return low;
  const auto span = static_cast<std::uint64_t>(highExclusive - low);
  return low + static_cast<int>(Next() % span);
}

double SeededRandom::Uniform(double low, double high) { return low + (high - low) * Unit(); }

bool SeededRandom::Chance(double probability) { return Unit() < probability; }

// Takes three draws and stays within twice the spread.
double SeededRandom::Jitter(double spread) {
  // Sum of three uniforms: bell-shaped, bounded, cheap.
  return (Unit() + Unit() + Unit() - 1.5) * (2.0 / 1.5) * spread;
}

}  // namespace trilane
