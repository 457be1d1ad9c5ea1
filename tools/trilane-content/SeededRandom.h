#pragma once
#include <cstdint>
#include <vector>

namespace trilane {

// The composer's dice. Our own generator (splitmix64) so a seed gives the same music on
// every machine and standard library.
class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next();
  [[nodiscard]] double Unit();                          // [0, 1)
  [[nodiscard]] int Range(int low, int highExclusive);  // [low, high)
  [[nodiscard]] double Uniform(double low, double high);
  [[nodiscard]] bool Chance(double probability);
  [[nodiscard]] double Jitter(double spread);  // roughly normal, mean 0, about +-spread

  template <typename T>
  [[nodiscard]] const T& Pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Range(0, static_cast<int>(items.size())))];
  }

 private:
  std::uint64_t state_;
};

}  // namespace trilane
