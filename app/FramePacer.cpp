/*
 * Turns clock readings into waits by moving one stored deadline forward a period per frame.
 */
#include "app/FramePacer.h"

#include <algorithm>

namespace trilane {

FramePacer::FramePacer(int framesPerSecond) : period_(1.0 / std::max(framesPerSecond, 1)) {}

void FramePacer::SetRate(int framesPerSecond) { period_ = 1.0 / std::max(framesPerSecond, 1); }

double FramePacer::WaitAfterFrame(double now) {
  if (!started_) {
    started_ = true;
    deadline_ = now;
  }
  deadline_ += period_;
  // At 50 frames per second, a frame 15 ms late waits 0 and keeps the beat, while one 25 ms late
  // restarts it.
  if (now > deadline_ + period_) deadline_ = now;  // too far behind: start the beat again
  return std::max(0.0, deadline_ - now);
}

}  // namespace trilane
