#pragma once
#include <SDL2/SDL.h>

#include <map>
#include <string>

#include "engine/InputRecorder.h"
#include "engine/Screen.h"

namespace trilane {

class SteeringKeys;

// What the window reported besides input.
struct WindowEvents {
  bool quit = false;
  bool resized = false;
  bool minimized = false;  // went to the background
  bool restored = false;   // came back
  bool exposed = false;    // the window's picture was lost and must be drawn again
};

// Turns SDL's events into the engine's input: the mouse and the first finger on a touch
// screen are the primary pointer (positions in window pixels from the bottom left), every
// other finger's lift is a tap where it went down and up; the mouse presses SDL makes up
// from touches are not presses of their own. Keys
// go by lower-case name ("left", "a", "1", "space", "return", "escape"; a phone's back
// button is "escape"). With steering
// keys given, the side keys also steer through them.
class SdlEventPump {
 public:
  // Drains the event queue into `recorder`; `screen` is the window's, its size in pixels.
  WindowEvents Pump(InputRecorder& recorder, const Screen& screen, SteeringKeys* steering);
  [[nodiscard]] bool pointerDown() const { return mouseDown_ || fingerDown_; }

  // The engine's name of a key.
  [[nodiscard]] static std::string KeyName(SDL_Keycode key);

 private:
  void OnKey(const SDL_KeyboardEvent& key, InputRecorder& recorder, SteeringKeys* steering);
  void OnFingerDown(SDL_FingerID id, Vector2 position, InputRecorder& recorder);
  void OnFingerUp(SDL_FingerID id, Vector2 position, InputRecorder& recorder);

  bool mouseDown_ = false;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  std::map<SDL_FingerID, Vector2> otherFingers_;  // each held finger's press, besides the pointer's
};

}  // namespace trilane
