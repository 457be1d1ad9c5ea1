#pragma once
#include "engine/InputRecorder.h"
#include "engine/Screen.h"

namespace trilane {

// Lets the arrow keys (or A/D) steer like a finger: each press of a side key plays a drag
// of one lane's width (a tenth of the UI's column, what the runner's steering turns into
// 2 world units) in that direction, held at least long enough for the runner to get
// there, longer while the key stays down. Further presses in the same direction add a
// lane each. A real pointer that is down takes precedence: the keys wait. The window feeds
// the keys only while the level takes their drag; otherwise it stops them, so no drag of
// theirs ever lands on a panel or a button.
class SteeringKeys {
 public:
  static constexpr int kMinimumFrames = 10;
  static constexpr float kLaneFraction = 0.1f;

  // Where the keys' drag presses, in screen pixels (origin bottom left).
  [[nodiscard]] static Vector2 DragStart(float screenWidth, float screenHeight);

  void Press(int direction);    // -1 left, +1 right
  void Release(int direction);
  // Once per frame, before the recorder's frame is taken: feeds the gesture's pointer
  // events on `screen`; `pointerBusy` when a real pointer is down.
  void Feed(InputRecorder& recorder, const Screen& screen, bool pointerBusy);
  // Forgets the presses not played yet and lifts a drag in play where it stands.
  void Stop(InputRecorder& recorder);
  [[nodiscard]] bool active() const { return active_; }

 private:
  int queuedLanes_ = 0;  // signed lanes asked for and not yet played
  int heldDirection_ = 0;
  bool active_ = false;
  int direction_ = 0;
  int lanes_ = 0;        // lanes of the gesture in play
  int framesLeft_ = 0;
  float lanePixels_ = 0;
  Vector2 start_;

  [[nodiscard]] Vector2 Point() const;  // where the drag in play stands
};

}  // namespace trilane
