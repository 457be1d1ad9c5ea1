#pragma once
#include <vector>

#include "engine/Vector3.h"

namespace trilane {

// A Catmull-Rom spline through every given point (not closed), sampled into a polyline
// with a fixed number of samples per segment and walked at constant speed: PointAt(t)
// is the point at t times the path's length.
class CatmullRomPath {
 public:
  explicit CatmullRomPath(std::vector<Vector3> points, int samplesPerSegment = 10);

  [[nodiscard]] Vector3 PointAt(float t) const;
  [[nodiscard]] float length() const { return cumulative_.empty() ? 0 : cumulative_.back(); }
  [[nodiscard]] const std::vector<Vector3>& samples() const { return samples_; }

 private:
  std::vector<Vector3> samples_;
  std::vector<float> cumulative_;  // path length up to each sample
};

}  // namespace trilane
