#pragma once
#include <string>

#include "engine/InputSnapshot.h"

namespace trilane {

// Turns a stream of input events into one snapshot per frame: the window backend feeds
// it what the OS reports, the headless driver feeds it a script. A press and a release
// inside one frame still show as pressed and released in that frame.
class InputRecorder {
 public:
  void PointerDown(Vector2 position);
  void PointerMove(Vector2 position);
  void PointerUp(Vector2 position);
  // A finger besides the primary pointer went up, having gone down at `press`.
  void OtherFingerTap(Vector2 press, Vector2 release) { current_.otherFingerTaps.push_back({press, release}); }
  void Scroll(float delta) { current_.scrollDelta += delta; }
  void KeyDown(const std::string& key);
  void KeyUp(const std::string& key);
  void Text(const std::string& utf8) { current_.textTyped += utf8; }

  // The snapshot of the frame that ends now; the next frame starts with only held state.
  [[nodiscard]] InputSnapshot TakeFrame();

 private:
  InputSnapshot current_;
  Vector2 lastFramePosition_;
};

}  // namespace trilane
