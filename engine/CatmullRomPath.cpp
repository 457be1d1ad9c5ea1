/*
 * The constructor samples the spline once into samples_ and fills cumulative_, a parallel array of
 * running straight-line distances. PointAt never evaluates the curve again: it searches
 * cumulative_ and interpolates between two neighbouring samples, so length() is that of the
 * polyline. With no points both arrays stay empty and PointAt returns zero.
 */
#include "engine/CatmullRomPath.h"

#include <algorithm>

namespace trilane {

namespace {
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}
}  // namespace

CatmullRomPath::CatmullRomPath(std::vector<Vector3> points, int samplesPerSegment) {
  samplesPerSegment = std::max(samplesPerSegment, 1);
  // The mirrored end controls read points[1] and points[n - 2], so a lone point is doubled; the
  // path then has length 0.
  if (points.size() == 1) points.push_back(points.front());
  if (points.empty()) return;
  const size_t n = points.size();
  // Mirrored end controls make the curve leave the first point and reach the last one
  // heading along the first and last segments.
  auto control = [&](long i) {
    if (i < 0) return points[0] * 2.0f - points[1];
    if (i >= static_cast<long>(n)) return points[n - 1] * 2.0f - points[n - 2];
    return points[static_cast<size_t>(i)];
  };
  samples_.push_back(points[0]);
  // k starts at 1 because a segment's start is already the last sample: 3 points at 10 samples
  // each give 1 + 2 * 10 = 21.
  for (long s = 0; s + 1 < static_cast<long>(n); ++s)
    for (int k = 1; k <= samplesPerSegment; ++k)
      samples_.push_back(CatmullRom(control(s - 1), control(s), control(s + 1), control(s + 2),
                                    static_cast<float>(k) / samplesPerSegment));
  cumulative_.push_back(0);
  for (size_t i = 1; i < samples_.size(); ++i)
    cumulative_.push_back(cumulative_.back() + Vector3::Distance(samples_[i - 1], samples_[i]));
}

Vector3 CatmullRomPath::PointAt(float t) const {
  if (samples_.empty()) return Vector3::zero();
  const float total = length();
  if (total <= 0) return samples_.back();
  const float wanted = std::clamp(t, 0.0f, 1.0f) * total;
  // With cumulative_ {0, 2, 6} and wanted 3, this finds index 2, and along is (3 - 2) / 4 = 0.25.
  const auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), wanted);
  if (it == cumulative_.begin()) return samples_.front();
  if (it == cumulative_.end()) return samples_.back();
  const size_t i = static_cast<size_t>(it - cumulative_.begin());
  const float span = cumulative_[i] - cumulative_[i - 1];
  const float along = span > 0 ? (wanted - cumulative_[i - 1]) / span : 1;
  return Vector3::Lerp(samples_[i - 1], samples_[i], along);
}

}  // namespace trilane
