/*
 * Turns key presses into one pointer drag at a time. Press only queues lanes; Feed then plays them
 * over successive frames as down, move and up. Stop clears both the queue and the held key before
 * lifting.
 */
#include "backends/sdl/SteeringKeys.h"

#include "engine/ui/Canvas.h"

namespace trilane {

Vector2 SteeringKeys::DragStart(float screenWidth, float screenHeight) {
  return {screenWidth * 0.5f, screenHeight * 0.3f};
}

void SteeringKeys::Press(int direction) {
  if (direction == 0) return;
  heldDirection_ = direction;
  queuedLanes_ += direction;
}

void SteeringKeys::Release(int direction) {
  if (heldDirection_ == direction) heldDirection_ = 0;
}

void SteeringKeys::Feed(InputRecorder& recorder, const Screen& screen, bool pointerBusy) {
  // A drag already in play carries on even when a real pointer comes down.
  if (pointerBusy && !active_) return;
  lanePixels_ = CanvasViewport::Of(screen, Canvas::kReferenceResolution).screenRect().width * kLaneFraction;
  // The queue is kept, so the next Feed can start the opposite drag from it.
  if (active_ && queuedLanes_ != 0 && (queuedLanes_ > 0) != (direction_ > 0)) {
    recorder.PointerUp(Point());  // a turn: this drag ends
    active_ = false;
    return;
  }
  if (!active_) {
    if (queuedLanes_ == 0) return;
    active_ = true;
    direction_ = queuedLanes_ > 0 ? 1 : -1;
    lanes_ = 0;
    start_ = DragStart(static_cast<float>(screen.width), static_cast<float>(screen.height));
    recorder.PointerDown(start_);
    return;  // the drag moves from the next frame, as a finger would
  }
  if (queuedLanes_ != 0) {
    lanes_ += queuedLanes_;
    queuedLanes_ = 0;
    framesLeft_ = kMinimumFrames;
    recorder.PointerMove(Point());
    return;
  }
  if (framesLeft_ > 0) --framesLeft_;
  // Lifts only after ten frames without a new lane, and once the held key no longer matches the
  // drag.
  if (framesLeft_ == 0 && heldDirection_ != direction_) {
    recorder.PointerUp(Point());
    active_ = false;
  }
}

// With 54-pixel lanes, two lanes right stand 108 pixels from the start.
Vector2 SteeringKeys::Point() const { return start_ + Vector2(lanePixels_ * static_cast<float>(lanes_), 0); }

void SteeringKeys::Stop(InputRecorder& recorder) {
  queuedLanes_ = 0;
  heldDirection_ = 0;
  if (!active_) return;
  recorder.PointerUp(Point());
  active_ = false;
}

}  // namespace trilane
