#pragma once
#include <cmath>

namespace trilane {

// The count-up of a number on screen: each frame progress grows by the frame time over
// the duration, and the shown value is start + (end - start) * min(progress, 1) truncated
// toward zero. Call Step in the frame the count-up starts too: that frame shows the
// first value. A duration of 0 shows the end value at once.
class CountUp {
 public:
  CountUp(int start, int end, float duration) : start_(start), end_(end), duration_(duration) {}

  // Advances one frame and returns the value to show.
  int Step(float frameSeconds) {
    progress_ = duration_ > 0 ? progress_ + frameSeconds / duration_ : 1.0f;
    return value();
  }
  // In double, which holds every int exactly: in float (or in int) a value near the largest
  // int would round past it, or the difference of the two ends wrap.
  [[nodiscard]] int value() const {
    const double p = progress_ < 1 ? progress_ : 1.0;
    return static_cast<int>(std::trunc(start_ + (static_cast<double>(end_) - start_) * p));
  }
  [[nodiscard]] bool done() const { return progress_ >= 1; }
  [[nodiscard]] float progress() const { return progress_; }

 private:
  int start_;
  int end_;
  float duration_;
  float progress_ = 0;
};

}  // namespace trilane
