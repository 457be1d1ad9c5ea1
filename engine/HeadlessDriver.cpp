/*
 * Scheduling calls store events in a multimap keyed by frame number and return the driver, so they
 * can be chained. StepOnce plays the events due for the coming frame into the recorder, gives the
 * finished snapshot to the World and then steps it. An event must therefore be scheduled before
 * its frame runs; one added for a past frame is not played.
 */
#include "engine/HeadlessDriver.h"

#include <cmath>

#include "engine/World.h"

namespace trilane {

HeadlessDriver::HeadlessDriver(World& world, float frameSeconds) : world_(world), frameSeconds_(frameSeconds) {}

HeadlessDriver& HeadlessDriver::At(int64_t frame, std::function<void(InputRecorder&)> event) {
  // Entries with the same frame keep their insertion order, so a press scheduled before a move on
  // one frame is also played first.
  script_.emplace(frame, std::move(event));
  return *this;
}

HeadlessDriver& HeadlessDriver::PressAt(int64_t frame, Vector2 position) {
  return At(frame, [position](InputRecorder& r) { r.PointerDown(position); });
}

HeadlessDriver& HeadlessDriver::MoveAt(int64_t frame, Vector2 position) {
  return At(frame, [position](InputRecorder& r) { r.PointerMove(position); });
}

HeadlessDriver& HeadlessDriver::ReleaseAt(int64_t frame, Vector2 position) {
  return At(frame, [position](InputRecorder& r) { r.PointerUp(position); });
}

HeadlessDriver& HeadlessDriver::TapAt(int64_t frame, Vector2 position) {
  PressAt(frame, position);
  return ReleaseAt(frame + 1, position);
}

HeadlessDriver& HeadlessDriver::DragAt(int64_t frame, Vector2 from, Vector2 to, int frames) {
  PressAt(frame, from);
  frames = std::max(frames, 1);
  // Going from x = 0 to 100 over 4 frames, the moves land on 25, 50, 75 and 100, and the release
  // follows one frame after the last move.
  for (int i = 1; i <= frames; ++i) MoveAt(frame + i, Vector2::Lerp(from, to, static_cast<float>(i) / frames));
  return ReleaseAt(frame + frames + 1, to);
}

HeadlessDriver& HeadlessDriver::KeyDownAt(int64_t frame, const std::string& key) {
  return At(frame, [key](InputRecorder& r) { r.KeyDown(key); });
}

HeadlessDriver& HeadlessDriver::KeyUpAt(int64_t frame, const std::string& key) {
  return At(frame, [key](InputRecorder& r) { r.KeyUp(key); });
}

HeadlessDriver& HeadlessDriver::KeyPressAt(int64_t frame, const std::string& key) {
  KeyDownAt(frame, key);
  return KeyUpAt(frame + 1, key);
}

HeadlessDriver& HeadlessDriver::TextAt(int64_t frame, const std::string& utf8) {
  return At(frame, [utf8](InputRecorder& r) { r.Text(utf8); });
}

void HeadlessDriver::StepOnce() {
  const int64_t frame = world_.time().frameCount + 1;
  auto [first, last] = script_.equal_range(frame);
  for (auto it = first; it != last; ++it) it->second(recorder_);
  script_.erase(first, last);
  world_.SetInput(recorder_.TakeFrame());
  world_.Step(frameSeconds_);
}

void HeadlessDriver::Run(int frames) {
  for (int i = 0; i < frames; ++i) StepOnce();
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    // The step comes before the test, so one frame runs even if the condition already holds.
    StepOnce();
    if (done()) return true;
  }
  return false;
}

void HeadlessDriver::RunSeconds(float seconds) {
  // The small subtraction stops rounding noise from adding a frame: a quotient of 30.00001 runs 30
  // frames, not 31.
  Run(static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-4f)));
}

}  // namespace trilane
