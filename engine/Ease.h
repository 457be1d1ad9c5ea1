#pragma once

namespace trilane {

// Easing curves for tweens; OutQuad is the default, as the game's motion is tuned to it.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutBack, InOutSine };

// The eased progress for a raw progress t in [0, 1].
[[nodiscard]] float EaseValue(Ease ease, float t);

}  // namespace trilane
