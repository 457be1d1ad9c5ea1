#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/InputRecorder.h"
#include "engine/Vector2.h"

namespace trilane {

class World;

// Runs a World without a window: a fixed frame time and a script of input events.
// Frame numbers are the World's frame numbers: an event "at frame k" is in the input of
// the frame whose time().frameCount is k (the first Step is frame 1).
class HeadlessDriver {
 public:
  explicit HeadlessDriver(World& world, float frameSeconds = 1.0f / 60.0f);

  HeadlessDriver& PressAt(int64_t frame, Vector2 position);
  HeadlessDriver& MoveAt(int64_t frame, Vector2 position);
  HeadlessDriver& ReleaseAt(int64_t frame, Vector2 position);
  // Press on `frame`, release on the next frame, same place.
  HeadlessDriver& TapAt(int64_t frame, Vector2 position);
  // Press at `from` on `frame`, move in equal steps to `to` over `frames` frames, release there.
  HeadlessDriver& DragAt(int64_t frame, Vector2 from, Vector2 to, int frames);
  HeadlessDriver& KeyDownAt(int64_t frame, const std::string& key);
  HeadlessDriver& KeyUpAt(int64_t frame, const std::string& key);
  HeadlessDriver& KeyPressAt(int64_t frame, const std::string& key);  // down, then up next frame
  HeadlessDriver& TextAt(int64_t frame, const std::string& utf8);

  void Run(int frames);
  // Steps until `done` holds after a frame, at most maxFrames; says whether it held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);
  // Steps for `seconds` of frame time (rounded up to whole frames).
  void RunSeconds(float seconds);

  [[nodiscard]] float frameSeconds() const { return frameSeconds_; }

 private:
  void StepOnce();
  HeadlessDriver& At(int64_t frame, std::function<void(InputRecorder&)> event);

  World& world_;
  float frameSeconds_;
  InputRecorder recorder_;
  std::multimap<int64_t, std::function<void(InputRecorder&)>> script_;
};

}  // namespace trilane
