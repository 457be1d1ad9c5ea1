#pragma once
#include <cmath>
#include <cstddef>
#include <vector>

namespace trilane {

// Float audio, one vector per channel.
struct StereoBuffer {
  std::vector<float> left;
  std::vector<float> right;

  StereoBuffer() = default;
  explicit StereoBuffer(std::size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}
  [[nodiscard]] std::size_t Frames() const { return left.size(); }
};

// Constant-power pan gains (-1 left .. 1 right), scaled so the centre is unity per side.
struct Pan {
  float left = 1;
  float right = 1;
  explicit Pan(float position) {
    const double angle = (position + 1.0) * 0.25 * 3.14159265358979;
    left = static_cast<float>(std::cos(angle) * 1.41421356);
    right = static_cast<float>(std::sin(angle) * 1.41421356);
  }
};

}  // namespace trilane
