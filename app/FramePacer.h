#pragma once

namespace trilane {

// Keeps frames on a steady beat of 1 / rate seconds: each frame's deadline is the last
// deadline plus one period, not "now plus one period", so uneven work does not make
// uneven frames. A frame that ends more than a period late drops the lost time instead
// of rushing to catch up.
class FramePacer {
 public:
  explicit FramePacer(int framesPerSecond);

  void SetRate(int framesPerSecond);
  [[nodiscard]] double period() const { return period_; }
  // Call when a frame's work is done, with the clock in seconds: how long to wait before
  // the next frame starts.
  [[nodiscard]] double WaitAfterFrame(double now);

 private:
  double period_;
  double deadline_ = 0;
  bool started_ = false;
};

}  // namespace trilane
