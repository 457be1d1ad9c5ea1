#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vector2.h"

namespace trilane {

// Everything the player did up to one frame, as the World sees it for the whole frame.
// The primary pointer is the mouse or the first finger; the taps of other fingers come as
// taps only (a second thumb on another shoot button). Positions are screen pixels with
// the origin at the bottom left and y up. Keys are lower-case names ("space", "escape",
// "backspace", "return", "left", "right", "a" ...).
struct InputSnapshot {
  // A finger other than the primary pointer's that went up this frame.
  struct FingerTap {
    Vector2 pressPosition;    // where it went down
    Vector2 releasePosition;  // where it went up
  };

  bool pointerPressed = false;   // went down this frame
  bool pointerHeld = false;      // is down now (also true in the frame it went down)
  bool pointerReleased = false;  // went up this frame
  Vector2 pointerPosition;
  Vector2 pointerDelta;          // movement since the previous frame
  float scrollDelta = 0;         // wheel movement this frame, positive away from the user
  std::vector<FingerTap> otherFingerTaps;

  std::vector<std::string> keysDown;  // went down this frame
  std::vector<std::string> keysHeld;  // down now
  std::vector<std::string> keysUp;    // went up this frame
  std::string textTyped;              // UTF-8 text typed this frame

  [[nodiscard]] bool GetKeyDown(std::string_view key) const { return Has(keysDown, key); }
  [[nodiscard]] bool GetKey(std::string_view key) const { return Has(keysHeld, key); }
  [[nodiscard]] bool GetKeyUp(std::string_view key) const { return Has(keysUp, key); }
  [[nodiscard]] bool anyKeyDown() const { return !keysDown.empty() || pointerPressed; }

 private:
  static bool Has(const std::vector<std::string>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
  }
};

}  // namespace trilane
