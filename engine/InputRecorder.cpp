/*
 * Events edit current_, the frame being built, until TakeFrame hands out a copy and starts the
 * next one. Held keys, the held pointer and its position carry over; presses, releases, scroll and
 * text last one frame.
 */
#include "engine/InputRecorder.h"

#include <algorithm>

namespace trilane {

namespace {
void AddOnce(std::vector<std::string>& keys, const std::string& key) {
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}
}  // namespace

void InputRecorder::PointerDown(Vector2 position) {
  current_.pointerPosition = position;
  current_.pointerPressed = true;
  current_.pointerHeld = true;
}

void InputRecorder::PointerMove(Vector2 position) { current_.pointerPosition = position; }

void InputRecorder::PointerUp(Vector2 position) {
  current_.pointerPosition = position;
  current_.pointerReleased = true;
  current_.pointerHeld = false;
}

void InputRecorder::KeyDown(const std::string& key) {
  // Tested before the key joins keysHeld, so a repeated down event for a held key is not a new
  // press.
  if (!current_.GetKey(key)) AddOnce(current_.keysDown, key);
  AddOnce(current_.keysHeld, key);
}

void InputRecorder::KeyUp(const std::string& key) {
  std::erase(current_.keysHeld, key);
  AddOnce(current_.keysUp, key);
}

InputSnapshot InputRecorder::TakeFrame() {
  InputSnapshot frame = current_;
  frame.pointerDelta = frame.pointerPosition - lastFramePosition_;
  // A press released within the same frame still counts as held for that frame, so
  // code that polls "held" sees the tap.
  if (frame.pointerPressed) frame.pointerHeld = true;
  lastFramePosition_ = frame.pointerPosition;

  InputSnapshot next;
  next.pointerPosition = current_.pointerPosition;
  // Taken from current_ rather than frame, whose flag may just have been forced on; a tap within
  // one frame would otherwise stay held.
  next.pointerHeld = current_.pointerHeld;
  next.keysHeld = current_.keysHeld;
  current_ = std::move(next);
  return frame;
}

}  // namespace trilane
