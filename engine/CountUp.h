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
  [[nodiscard]] int value() const {
    const float p = progress_ < 1 ? progress_ : 1.0f;
    return static_cast<int>(std::trunc(start_ + (end_ - start_) * p));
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
