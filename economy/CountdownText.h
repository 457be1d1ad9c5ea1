#pragma once
#include <algorithm>
#include <cmath>
#include <string>

namespace trilane {

// The whole second a countdown is in, as the panels show it: 5 for 4.99 ... 4.0 s left,
// down to 1 for the last second.
inline std::string CountdownText(float secondsLeft) {
  return std::to_string(static_cast<int>(std::trunc(std::max(secondsLeft, 0.0f))) + 1);
}

}  // namespace trilane
