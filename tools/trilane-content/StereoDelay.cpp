#include "tools/trilane-content/StereoDelay.h"

#include "tools/trilane-content/Filter.h"

namespace trilane {

StereoBuffer StereoDelay::Process(const StereoBuffer& input) const {
  StereoBuffer wet(input.Frames());
  const std::size_t delay = static_cast<std::size_t>(delay_ * rate_);
  Filter darkLeft(Filter::Mode::LowPass), darkRight(Filter::Mode::LowPass);
  const auto fb = static_cast<float>(feedback_);
  for (std::size_t i = delay; i < input.Frames(); ++i) {
    const std::size_t j = i - delay;
    // Left hears the mono input and the right's echo; right hears the left's echo.
    const float mono = 0.5f * (input.left[j] + input.right[j]);
    wet.left[i] = darkLeft.Process(mono + wet.right[j] * fb, 5000, rate_);
    wet.right[i] = darkRight.Process(wet.left[j] * fb, 5000, rate_);
  }
  return wet;
}

}  // namespace trilane
