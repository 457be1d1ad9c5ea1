#pragma once

#include "tools/trilane-content/StereoBuffer.h"

namespace trilane {

// A ping-pong echo in time with the song: each repeat crosses sides and gets darker.
class StereoDelay {
 public:
  StereoDelay(double sampleRate, double delaySeconds, double feedback) : rate_(sampleRate), delay_(delaySeconds), feedback_(feedback) {}

  [[nodiscard]] StereoBuffer Process(const StereoBuffer& input) const;

 private:
  double rate_;
  double delay_;
  double feedback_;
};

}  // namespace trilane
