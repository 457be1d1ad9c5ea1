#pragma once
#include <deque>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

namespace trilane {

// A ribbon behind a moving object (an arrow's flight): the places it passed during the
// last `time` seconds, thinning from `width` at the head to nothing at the tail. It
// starts empty each time the object is shown, so a pooled arrow draws no stale tail.
class TrailRenderer : public Component {
 public:
  struct Point {
    Vector3 position;
    double time = 0;
  };

  float time = 0.25f;
  float width = 0.15f;
  float minVertexDistance = 0.1f;
  Color color = Color(1, 1, 1, 0.8f);
  Color endColor = Color(1, 1, 1, 0);

  [[nodiscard]] const std::deque<Point>& points() const { return points_; }
  void Clear() { points_.clear(); }

 protected:
  void OnEnable() override { Clear(); }
  void LateUpdate() override;

 private:
  std::deque<Point> points_;  // oldest first
};

}  // namespace trilane
