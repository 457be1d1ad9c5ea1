#pragma once
#include <string>

namespace trilane {

class InputRecorder;

// Steps the game one frame at a time, with or without a window, for the loops that
// drive a whole run (the scripted player, the game in a window).
class FrameRunner {
 public:
  virtual ~FrameRunner() = default;
  // Adds what the device reported to `input`, steps the World with this frame's input,
  // and shows the frame. False when the player closed the game (the window's close
  // button, or a termination signal): the caller then closes it as a phone app is closed.
  virtual bool RunFrame(InputRecorder& input) = 0;
  // How long the frames' work (step and drawing) took so far, as one line with the
  // renderer's name; empty where the frames are not drawn.
  [[nodiscard]] virtual std::string StatsSummary() const { return {}; }
  // Forgets the frames so far: the summary counts from the next frame (a bench measures one
  // stretch of play, not the loads before it).
  virtual void RestartStats() {}
};

}  // namespace trilane
